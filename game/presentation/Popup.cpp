/*
 * A popup's steps lock or unlock its buttons first and only then raise the matching event, so
 * listeners meet it in its new state. The two finished steps raise a second event that carries the
 * name.
 */
#include "game/presentation/Popup.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/TypeNames.h"

namespace Vellox::Popups {

const std::string& Popup::GetPopupName()
{
    if (popupName.empty()) popupName = TypeNames::ShortName(typeid(*this));
    return popupName;
}

void Popup::Awake()
{
    Presentation::Awake();
    GetPopupName();
}

void Popup::OnStartShowing()
{
    Presentation::OnStartShowing();
    Events::PopupStartShowing.Call(this);
}

void Popup::OnStartHiding()
{
    if (!contentLocked) LockContent();
    Events::PopupStartHidding.Call(this);
}

void Popup::OnFinishShowing()
{
    if (contentLocked) UnlockContent();
    Events::PopupFinishShowing.Call(this);
    Events::PopupShowed.Call(GetPopupName());
}

void Popup::OnFinishHiding()
{
    // Unlocking comes before Destroy, so the buttons are not left disabled for the next show.
    UnlockContent();
    Destroy();
    Events::PopupFinishHidding.Call(this);
    Events::PopupHidden.Call(GetPopupName());
}

} // namespace Vellox::Popups
