#pragma once
// What the map panel asks of its owner (the controller).

class MapHost {
public:
    virtual ~MapHost() = default;
    // The full-map button was pressed: enter or leave map full screen.
    virtual void onButtonMapFullScreen() = 0;
    // An item of the speed-unit menu was chosen: 0 km/h, 1 mph.
    virtual void unitMenuItemClicked(int unit) = 0;
};
