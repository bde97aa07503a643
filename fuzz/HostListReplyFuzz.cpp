#include "hosts/HostPage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The host-list reply comes from the network; its rows are counted in the raw text and
// read from the JSON, so the two may disagree in every way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char *>(data), size);
    const cloud::HostPage page = cloud::HostPage::parse(reply);
    if (page.records.size() > static_cast<std::size_t>(cloud::HostPage::maxRows) ||
        page.pages > cloud::HostPage::maxPages || page.pages < 0)
        __builtin_trap();

    // Bringing a list of any shape up to date with the page writes only cells that exist.
    std::vector<cloud::HostCells> current(size % 7);
    if (!current.empty())
        current.front()[cloud::ColumnName] = std::string(reply.substr(0, 16));
    const cloud::HostListPlan plan = cloud::HostListPlan::make(page, current);
    for (const cloud::CellWrite &write : plan.writes) {
        if (write.row < 0 || write.row >= plan.rowCount || write.column < 0 ||
            write.column >= cloud::HostColumnCount)
            __builtin_trap();
    }
    for (const cloud::HostRecord &record : page.records) {
        (void)record.cells();
    }
    (void)cloud::HostPage::requestPath(cloud::HostPage::requestedPage(reply));
    return 0;
}
