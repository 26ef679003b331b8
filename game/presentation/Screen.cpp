/*
 * A screen's steps change its lock state or take it down first and raise the matching event after
 * that. The finished steps then raise a second event carrying only the name.
 */
#include "game/presentation/Screen.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/TypeNames.h"

namespace Vellox::Screens {

const std::string& Screen::GetScreenName()
{
    // typeid on the object gives the derived class, so each concrete screen gets its own name.
    if (screenName.empty()) screenName = TypeNames::ShortName(typeid(*this));
    return screenName;
}

void Screen::Awake()
{
    Presentation::Awake();
    GetScreenName();
}

void Screen::OnStartShowing()
{
    Presentation::OnStartShowing();
    Events::ScreenStartShowing.Call(this);
}

void Screen::OnStartHiding()
{
    if (!contentLocked) LockContent();
    Events::ScreenStartHidding.Call(this);
}

void Screen::OnFinishShowing()
{
    if (contentLocked) UnlockContent();
    Events::ScreenFinishShowing.Call(this);
    Events::ScreenShowed.Call(GetScreenName());
}

void Screen::OnFinishHiding()
{
    UnlockContent();
    Destroy();
    Events::ScreenFinishHidding.Call(this);
    Events::ScreenHidden.Call(GetScreenName());
}

} // namespace Vellox::Screens
