#pragma once

namespace cloud::SettingsLayout {

// The settings window has a fixed size; its groups keep their rows close together.
template <typename Layout> Layout *compact(Layout *layout)
{
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(3);
    return layout;
}

} // namespace cloud::SettingsLayout
