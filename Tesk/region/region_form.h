#pragma once
// What every region form shares (the region window and both quality windows):
// the input rules of its fields, reading a field as a number, writing a number
// into a field of six characters, the derived displays and the rule that turns
// a form's completeness into enabled and disabled buttons. Where the windows
// differ on purpose, the difference is a value passed in, not a branch here.

#include <QList>
#include <QString>

#include <initializer_list>

class QLineEdit;
class QObject;
class QPushButton;
class QRegExpValidator;

namespace region_form {

// Every editable region and focus field holds at most this many characters.
constexpr int kFieldLength = 6;

enum class InputKind {
    UnsignedDecimal, // lengths: digits and one point
    SignedDecimal,   // focus x and y, azimuth: also a leading minus
    Count,           // one to five digits
};

// The three validators of one window, owned by it.
class InputRules {
public:
    explicit InputRules(QObject *owner);
    // Gives each field the validator of its kind and the six-character limit.
    void apply(std::initializer_list<QLineEdit *> fields, InputKind kind) const;

private:
    QRegExpValidator *m_unsignedDecimal;
    QRegExpValidator *m_signedDecimal;
    QRegExpValidator *m_count;
};

// A field's text as a number: anything that is not one (empty, ".", "-", " ") is 0.
double valueOf(const QLineEdit *field);
// A length typed in centimetres, in metres.
double metresOf(const QLineEdit *field);

// A number as the forms show it: six significant digits, no trailing zeros.
QString numberText(double value);

// The text the program writes for `text` into a field that holds maxLength
// characters: the text if it fits; else the text without its leading zero
// (".12345", "-.1234") if that fits; else, when cutting would lose an exponent or
// integer digits, the whole text; else the text cut to maxLength, which only
// drops precision.
QString fittedText(const QString &text, int maxLength = kFieldLength);

// Writes a number (already in the field's unit) into an editable six-character
// field by the rule above. A whole text longer than the limit widens the limit
// until the text fits again.
void writeNumber(QLineEdit *field, double value);
// Writes a length held in metres into a field that shows centimetres.
void writeLength(QLineEdit *field, double metres);

// A default value: stored, written as `value · toShown` into its field, then
// stored again as the field shows it, so the store never holds more than the
// field shows, also when the field already held that text and no edit ran.
void writeDefault(QLineEdit *field, double &store, double value, double toShown);

// Sets a read-only field's text so that it shows the text's start.
void showText(QLineEdit *field, const QString &text);

bool anyEmpty(const QList<QLineEdit *> &fields);

// How a display treats an input that is still being typed (a text that does not
// end in a digit, such as "2." or "-").
enum class WhileTyping {
    Recompute,     // computed like any other text
    Keep,          // the display keeps its text
    KeepIfCurrent, // kept while it still shows the current inputs' value, else blanked
};

// A derived display: the last z, start + (count - 1)·step, or a half width,
// (count - 1)·step, shown in centimetres. Inputs hold centimetres and counts.
struct Display {
    QLineEdit *start; // z_min, or nullptr for a half width
    QLineEdit *step;
    QLineEdit *count;
    QList<QLineEdit *> tested; // the inputs in the order they are tested
    QLineEdit *display;
    WhileTyping typing;
    bool wholeCount; // the count is truncated to an integer
    // Where the inputs are stored when the display is computed (nullptr: nowhere).
    double *startStore = nullptr;
    double *stepStore = nullptr;
    double *countStore = nullptr;
};

// The display's value (cm) from its inputs' current texts.
double displayValue(const Display &d);
// A blank " " while an input is empty; otherwise the value, by the typing rule.
void updateDisplay(const Display &d);

// Which results buttons lose their enabling with the run buttons.
enum class Results {
    DisableAlways,       // after an edit: an earlier result no longer matches the form
    DisableWhenNotReady, // after a fill: a result stays on offer while the form is complete
};

// The button rule: `ready` (the form complete) enables the run buttons and
// disables them otherwise; results buttons are never enabled here, only by a run.
void applyReadiness(bool ready, std::initializer_list<QPushButton *> runButtons,
                    std::initializer_list<QPushButton *> resultButtons, Results results);

// The notice after a quality window's coarse default set.
inline const char *const kCoarseDefaultsNotice =
    "По умолчанию выбраны грубые шаги сеток расчета поля и смещения фокуса, которые позволяют "
    "выполнить быструю оценку качества поля по побочным максимумам. Для повышения точности "
    "следует уменьшить шаг. При этом время расчета увеличится.";

} // namespace region_form
