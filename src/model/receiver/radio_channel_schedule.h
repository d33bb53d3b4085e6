#pragma once
// What the radio channel sequence does at each of its 30 ticks of 100 ms.
// The progress value counts down from 30; the step of a tick depends on the
// value at its start, the radio and the operation:
//
//   USB radio, Program:  20 the channel, store and leave-command-mode commands;
//                        15 the modem's answers are thrown away
//   USB radio, Read:     20 the channel query, its answer, leave command mode
//   KD40 radio:          29 the receiver's write or read request
//   KD40 radio, Read:    25 the receiver's reply
//
// The modem is put into command mode when the window opens, so its commands
// follow about a second of silence after "+++".
#include <QString>
#include <chrono>

namespace qvn {

enum class RadioKind { Kd40, Usb };
enum class RadioOperation { Program, Read };

// The radio box's text: "KD40 Radio" is the receiver's radio; any other text
// is the USB radio modem.
RadioKind radioKindFromText(const QString& radioText);
// The radio setup window's Tag: "Program", anything else reads.
RadioOperation radioOperationFromTag(const QString& tag);

constexpr int RadioSequenceSteps = 30;
constexpr std::chrono::milliseconds RadioTickInterval{100};

enum class RadioStep {
    None,
    ProgramModem,         // empty both buffers; ATHPc, ATWR, ATCN
    DiscardModemAnswers,  // empty both buffers
    QueryModem,           // empty both buffers; ATHP, two characters, ATCN
    RequestReceiver,      // the parameter-19 write or read
    CollectReceiverReply, // the six-byte reply within 1.0 s
};

// The step of the tick whose progress value at its start is `value`.
RadioStep radioStepAt(RadioKind radio, RadioOperation operation, int value);

} // namespace qvn
