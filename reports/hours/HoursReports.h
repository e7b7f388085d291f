#pragma once

// Joins the working-hours details, late-arrival and working-hours total
// reports (kinds 2, 4 and 6) to the report catalog.
void RegisterHoursReports();
