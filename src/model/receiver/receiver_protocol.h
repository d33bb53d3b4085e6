#pragma once
// The messages a target receiver understands (six bytes, addressed by its
// six-digit serial number in packed BCD, or by target number for the
// serial-number query), the texts of its replies, and the table of its
// parameters with the conversion of every value between the receiver's
// byte and the text its box shows.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qvn {

// A serial number as three two-digit texts: 1875 is "00", "18", "75".
struct SerialPairs {
    QString SNHigh;
    QString SNMid;
    QString SNLow;
    bool operator==(const SerialPairs&) const = default;
};

// The digits of a serial number (1 to 6 characters) as three pairs, with
// zeros put in front. Nothing for any other length.
std::optional<SerialPairs> SplitSerialNumber(const QString& digits);
// "SN " followed by the six digits ("SN 001875").
QString serialNumberLabel(const SerialPairs& pairs);
// The pairs back from such a label (its characters 4-5, 6-7 and 8-9).
SerialPairs serialPairsFromLabel(const QString& label);

constexpr std::uint8_t SerialNumberQueryCode = 0xF4;
constexpr std::uint8_t ParameterCommandCode = 0xF6;
constexpr std::uint8_t ParameterReadMarker = 0xED;
constexpr int ReceiverMessageLength = 6;

QByteArray SerialNumberQuery(int targetNumber);
QByteArray ParameterRead(const SerialPairs& serial, int parameterCode);
QByteArray ParameterWrite(const SerialPairs& serial, int parameterCode, std::uint8_t value);

// Bytes 3 to 6 of a six-byte reply as two-digit upper-case hexadecimal
// texts ("05", "C8").
std::array<QString, 4> receiverReplyTexts(const QByteArray& reply);

enum class ParameterKind { Number, Choice, Battery, Version, Channel };

struct ParameterChoice {
    const char* text;
    std::uint8_t code;
};

struct ReceiverParameter {
    int code;
    const char* caption;   // the label's caption
    const char* box;       // the control that shows the value
    ParameterKind kind;
    int listFirst = 0;     // numbers: the values the box lists
    int listLast = 0;
    std::vector<ParameterChoice> choices;   // in the order the box lists them
    bool readOnly = false;
};

// Every parameter in code order; nothing for an unused code.
const std::vector<ReceiverParameter>& receiverParameters();
const ReceiverParameter* receiverParameter(int code);

// The box's new text for a reply value (its two-digit hexadecimal text):
// numbers in decimal, choices by their code (a code of no choice leaves the
// box as it was), the battery in volts, the version as tenths.
QString parameterTextFromReply(const ReceiverParameter& p, const QString& replyText, const QString& boxText);

// The byte to write for the box's text: a number's leading number rounded
// half to even, a choice's code by its exact text. Nothing when the text
// names no choice or the number does not fit a byte (nothing is then written
// rather than a wrong value).
std::optional<std::uint8_t> parameterValueFromText(const ReceiverParameter& p, const QString& boxText);

} // namespace qvn
