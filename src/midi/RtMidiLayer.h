#pragma once
// The MIDI layer over RtMidi: ALSA or JACK on Linux, CoreMIDI on macOS, the
// Windows multimedia MIDI on Windows.
//
// On Linux the layer takes ALSA when its sequencer opens, else JACK when a
// JACK server runs, else no MIDI at all (IsOpen false). RtMidi's threads never
// reach the rest of the editor: every received message is posted, in order,
// to the thread that created the layer.
#include <memory>

#include "midi/MidiLayer.h"

class RtMidiLayer : public MidiLayer {
public:
    enum class Api { Auto, Alsa, Jack };

    explicit RtMidiLayer(const QString& clientName = QStringLiteral("CoreMIDI"), Api api = Api::Auto);
    ~RtMidiLayer() override;

    // Makes the client's instrument input and its output into ports that
    // other programs connect to (the simulated instrument uses this). After
    // it, Send goes to whoever is connected to the output.
    bool OpenVirtualPorts(const QString& portName);

    // A platform port name as its display name ("client:port 20:0" under
    // ALSA loses " 20:0"; Windows' " 2" suffix goes too).
    static QString DisplayName(const QString& raw, const QString& api);
    // True when a display name belongs to a client of this name (ours, or one
    // the server renamed "name-01", ...).
    static bool IsOwnPort(const QString& displayName, const QString& clientName);

    bool IsOpen() const override;
    QString ApiName() const override;
    QStringList Sources() override;
    QStringList Destinations() override;
    bool OpenSource(MidiInput input, const QString& name, int occurrence = 0) override;
    void CloseSource(MidiInput input) override;
    bool SourceOpen(MidiInput input) const override;
    bool OpenDestination(const QString& name, int occurrence = 0) override;
    void CloseDestination() override;
    bool DestinationOpen() const override;
    bool Send(const QByteArray& message) override;
    void SetReceiver(Receiver receiver) override;
    void Shutdown() noexcept override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
