/*
 * The gate is closed while the profile is unverified; redirect shows a modal notice and then runs
 * the profile-opening callback.
 */
#include "shell/RealNameGate.h"

#include "finance/UserProfile.h"
#include "ui/MessageBox.h"

namespace cloud {

bool RealNameGate::closed() const
{
    return UserProfile::instance().isUnverified();
}

void RealNameGate::redirect() const
{
    MessageBox::information(m_owner, QStringLiteral("您还未实名认证，请先进行实名"));
    m_openProfile();
}

} // namespace cloud
