#pragma once
// What the calendar panel asks of its owner (the controller). The panel
// holds a non-owning pointer; without one it marks no day and only toggles
// its own mode.

class CalendarHost {
public:
    virtual ~CalendarHost() = default;
    // True when a recording of the library has that local calendar day.
    virtual bool isMediaExistByDate(int year, int month, int day) = 0;
    // The mode button switched to the calendar (true) or to all days (false).
    virtual void showCalendar(bool show) = 0;
};
