#pragma once

// Brings the payroll windows into the windows below them: the pickers of the welfare item, product and step
// boxes and the profile's wage records. Run once at start-up.
void RegisterPayrollWindows();
