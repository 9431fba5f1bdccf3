#pragma once

// Brings the recruitment windows into the windows below them: the project box's picker and the
// profile's "面试信息" section. Run once at start-up.
void RegisterRecruitWindows();
