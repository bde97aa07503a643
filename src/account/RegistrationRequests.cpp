/*
 * Builds the two account forms the registration page sends. Field names are fixed by the service.
 * The registration reply comes back whole as program text; the SMS-code reply is passed through
 * ApiReply::decodedCode first.
 */
#include "account/RegistrationRequests.h"

#include "api/ApiClient.h"
#include "api/ApiReply.h"
#include "api/Endpoints.h"
#include "net/FieldList.h"

namespace cloud {

std::string registerRequest(const std::string &mobile, const std::string &password,
                            const std::string &code)
{
    FieldList form;
    form.add("mobi", mobile);
    form.add("password", password);
    form.add("captcha", code);
    return ApiClient::fromSession().postForm(api::kRegister, form, ReplyLimit::Text);
}

std::string smsCodeRequest(const std::string &mobile)
{
    FieldList form;
    form.add("mobi", mobile);
    // Replies larger than ReplyLimit::Code come back empty, as a failed call does, and reach
    // decodedCode that way.
    return ApiReply::decodedCode(
        ApiClient::fromSession().postForm(api::kSmsCode, form, ReplyLimit::Code));
}

} // namespace cloud
