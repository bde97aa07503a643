#include "finance/FinancePageReply.h"
#include "finance/ProfileReply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The money-record page and the user-name and profile replies come from the network.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char *>(data), size);
    const cloud::FinancePageReply page = cloud::FinancePageReply::parse(reply);
    if (page.records().size() > cloud::FinancePageReply::maxRows)
        __builtin_trap();
    (void)page.incomeTotalText();
    (void)page.expenseTotalText();
    for (const cloud::FinanceRecord &record : page.records()) {
        (void)cloud::FinancePageReply::amountText(record.shouru);
        (void)cloud::FinancePageReply::amountText(record.zhichu);
    }

    (void)cloud::ProfileReply::userName(reply);
    if (const auto profile = cloud::ProfileReply::profile(reply)) {
        // The balance always reads as an amount of yuan, whatever the reply holds.
        if (!std::string_view(profile->balance).ends_with("元"))
            __builtin_trap();
    }
    return 0;
}
