#pragma once
// The layer sync of parameter changes: with either check on (the top
// panel's, an X/Y pad's), a change of a layer-A parameter changes layer B's
// too, and the other way round (the parameter path holds it).
namespace Model {

struct LayerSync {
    bool ParSync = false;  // the top panel's layer sync
    bool PadSync = false;  // an X/Y pad's layer sync
    bool On() const { return ParSync || PadSync; }
    // A check set turns the other one off (the X/Y pads follow PadSync
    // through ModelEvents::padSyncChecks).
    void SetPar(bool on) {
        ParSync = on;
        PadSync = false;
    }
    void SetPad(bool on) {
        PadSync = on;
        ParSync = false;
    }
};

}  // namespace Model
