#pragma once

#include <functional>

class QWidget;
class TEmponListFrm;
class TEventEditFrm;

// Brings the event windows into the windows below them: the profile's event sections and the
// employee list's personnel commands. Run once at start-up.
void RegisterEventWindows();

// The employee list's command of a kind whose editor saves by itself: a new event of the current
// employee in the editor that create makes, closing after the save.
void NewEventOfCurrent(TEmponListFrm& window, const std::function<TEventEditFrm*(QWidget* owner)>& create);
