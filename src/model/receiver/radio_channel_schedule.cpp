/*
 * Maps the radio box's text and the window's tag to a radio and an operation, then picks the step
 * a channel-sequence tick runs from its starting progress value.
 */
#include "model/receiver/radio_channel_schedule.h"

namespace qvn {

RadioKind radioKindFromText(const QString& radioText)
{
    return radioText == QLatin1String("KD40 Radio") ? RadioKind::Kd40 : RadioKind::Usb;
}

RadioOperation radioOperationFromTag(const QString& tag)
{
    return tag == QLatin1String("Program") ? RadioOperation::Program : RadioOperation::Read;
}

RadioStep radioStepAt(RadioKind radio, RadioOperation operation, int value)
{
    const bool program = operation == RadioOperation::Program;
    if (radio == RadioKind::Usb) {
        // The USB modem acts only at 20, and at 15 only when programming.
        if (value == 20)
            return program ? RadioStep::ProgramModem : RadioStep::QueryModem;
        if (value == 15 && program)
            return RadioStep::DiscardModemAnswers;
        return RadioStep::None;
    }
    // A KD40 requests at 29 for both operations.
    if (value == 29)
        return RadioStep::RequestReceiver;
    if (value == 25 && !program)
        return RadioStep::CollectReceiverReply;
    return RadioStep::None;
}

} // namespace qvn
