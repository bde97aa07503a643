#pragma once

#include <functional>

class QWidget;

namespace cloud {

// Keeps an account whose real-name text is "未实名" from the pages that need a verified
// one: it says "您还未实名认证，请先进行实名" and sends the user to the profile instead.
class RealNameGate
{
public:
    RealNameGate(QWidget *owner, std::function<void()> openProfile)
        : m_owner(owner), m_openProfile(std::move(openProfile))
    {}

    // The signed-in account is not verified: the gate is closed.
    bool closed() const;
    // The message (modal), then the profile.
    void redirect() const;

private:
    QWidget *m_owner;
    std::function<void()> m_openProfile;
};

} // namespace cloud
