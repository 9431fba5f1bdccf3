#pragma once

#include <QEvent>

// Notices the program sends to every open window when shared data changed. A window that shows
// that data handles the event type in its event() override and returns true, for example:
//
//     if (event->type() == LabelsChangedMessage) { RefreshLabels(); return true; }
//
// Windows that do not handle a notice ignore it.

// The captions of the customisable employee fields changed: re-read them (WorkingData().Label).
constexpr QEvent::Type LabelsChangedMessage = QEvent::Type(0xA001);
// The pick lists were saved: refill the drop-down boxes from PickLists().
constexpr QEvent::Type PickListsChangedMessage = QEvent::Type(0xA002);

// Sends the notice at once to every top-level window of the program.
void BroadcastMessage(QEvent::Type type);
