#pragma once

// Brings the event windows into the windows below them: the profile's event sections and the
// employee list's personnel commands. Run once at start-up.
void RegisterEventWindows();
