/*
 * Keeps the selection flag, the glow and the logo's tint in step through one setter.
 */
#include "modes/LogoIconSelection.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

void LogoIconSelection::SetSelected(bool select) {
    selected = select;
    if (SelectionGlow) SelectionGlow->SetActive(select);
    if (LogoBtn) LogoBtn->color = select ? Color::white() : UNSELECTED_TINT;
}
