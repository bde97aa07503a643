/*
 * Two blocking requests on the session's client: one returns the user name read from its reply,
 * the other stores the profile's fields in the shared UserProfile and returns the real name.
 */
#include "finance/ProfileRequests.h"

#include "api/ApiClient.h"
#include "api/Endpoints.h"
#include "finance/ProfileReply.h"
#include "finance/UserProfile.h"

namespace cloud {

std::string loadUserName()
{
    return ProfileReply::userName(
        ApiClient::fromSession().getText(api::kUserName, ReplyLimit::Text));
}

std::optional<std::string> loadUserProfile()
{
    auto profile =
        ProfileReply::profile(ApiClient::fromSession().getText(api::kUserInfo, ReplyLimit::Text));
    // An unreadable profile stores nothing and yields no name.
    if (!profile)
        return std::nullopt;
    UserProfile::instance().applyProfile(std::move(profile->balance), std::move(profile->mobile),
                                         std::move(profile->qq), std::move(profile->email));
    return std::move(profile->realName);
}

} // namespace cloud
