/*
 * Shared field helpers for the region forms. Each window builds its three validators once, and
 * apply attaches one of them to each field of a kind. Numbers are read from centimetre fields as
 * metres. They are written through numberText and then fittedText, and the field's limit is
 * widened only as far as the written text needs. updateDisplay first checks for empty inputs, then
 * for half-typed text, and only then computes displayValue and fills the stores. applyReadiness
 * turns the form's completeness into enabled and disabled buttons.
 */
#include "region/region_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>

namespace region_form {

namespace {
// The pattern needs exactly one point, with digits optional on either side of it.
const char *const kUnsignedDecimal = "^[0-9]*[.]{1}[0-9]*$";
const char *const kSignedDecimal = "^[-]{0,1}[0-9]*[.]{1}[0-9]*$";
const char *const kCount = "^[0-9]{1,5}$";

// Parented to the owner, each validator is deleted with the window, and one validator serves every
// field of its kind.
QRegExpValidator *validator(const char *pattern, QObject *owner)
{
    return new QRegExpValidator(QRegExp(QString::fromLatin1(pattern), Qt::CaseSensitive), owner);
}
} // namespace

InputRules::InputRules(QObject *owner)
    : m_unsignedDecimal(validator(kUnsignedDecimal, owner)),
      m_signedDecimal(validator(kSignedDecimal, owner)), m_count(validator(kCount, owner))
{
}

void InputRules::apply(std::initializer_list<QLineEdit *> fields, InputKind kind) const
{
    // Any kind other than the two decimal kinds gets the count validator.
    QRegExpValidator *v = kind == InputKind::UnsignedDecimal ? m_unsignedDecimal
        : kind == InputKind::SignedDecimal                  ? m_signedDecimal
                                                            : m_count;
    for (QLineEdit *f : fields) {
        f->setValidator(v);
        f->setMaxLength(kFieldLength);
        // A whole number written by the program may have widened the limit
        // (writeNumber); it returns as soon as the text fits again.
        QObject::connect(f, &QLineEdit::textChanged, f, [f](const QString &text) {
            // This only ever lowers the limit. For example, a field widened to 8 by writeNumber
            // drops back to 6 once its text is edited down to 6 characters, and it is never
            // lowered below any text the program wrote.
            if (f->maxLength() > kFieldLength && text.size() <= kFieldLength)
                f->setMaxLength(kFieldLength);
        });
    }
}

double valueOf(const QLineEdit *field)
{
    return field->text().toDouble();
}

double metresOf(const QLineEdit *field)
{
    // Fields hold centimetres, so "12.5" reads as 0.125 m.
    return valueOf(field) / 100;
}

QString numberText(double value)
{
    // Precision 6 in 'g' form gives 0.1 as "0.1" and 1234567 as "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString fittedText(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    QString shorter = text;
    // This is the index of the leading zero: 1 after a minus sign, else 0.
    const int zero = shorter.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (shorter.mid(zero, 2) == QLatin1String("0.")) {
        shorter.remove(zero, 1);
        if (shorter.size() <= maxLength)
            return shorter;
    }
    // Cutting must not touch the exponent or the digits before the point.
    const int point = text.indexOf(QLatin1Char('.'));
    const int integerEnd = point < 0 ? text.size() : point;
    // The checks and the cut use the original text. So "0.123456" gives ".123456", still 7
    // characters, and is then cut to "0.1234". "123456.7" is cut to "123456", while "1.23457e+06"
    // is returned whole.
    if (text.contains(QLatin1Char('e')) || integerEnd > maxLength)
        return text;
    return text.left(maxLength);
}

void writeNumber(QLineEdit *field, double value)
{
    const QString text = fittedText(numberText(value), kFieldLength);
    // setText truncates to maxLength, so the limit must grow before the text is set.
    if (text.size() > field->maxLength())
        field->setMaxLength(text.size());
    field->setText(text);
    if (text.size() > kFieldLength)
        field->setCursorPosition(0);
}

void writeLength(QLineEdit *field, double metres)
{
    writeNumber(field, metres * 100);
}

void writeDefault(QLineEdit *field, double &store, double value, double toShown)
{
    store = value;
    writeNumber(field, value * toShown);
    // Reading back keeps the store at what the field shows. With 0.0012345678 and toShown 100, the
    // field shows "0.1234" and the store becomes 0.001234.
    store = valueOf(field) / toShown;
}

void showText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

bool anyEmpty(const QList<QLineEdit *> &fields)
{
    for (const QLineEdit *f : fields)
        if (f->text().isEmpty())
            return true;
    return false;
}

double displayValue(const Display &d)
{
    const double start = d.start ? metresOf(d.start) : 0;
    const double step = metresOf(d.step);
    const double count = valueOf(d.count);
    // "count - 1" in integers for a whole count, as the focus grid counts nodes.
    const double steps = d.wholeCount ? double(int(count) - 1) : count - 1;
    const double span = steps * step * 100;
    // Example: start 10 cm, step 0.5 cm, count 5 gives 0.1 m + 4·0.005 m, shown as 12.
    return d.start ? start * 100 + span : span;
}

void updateDisplay(const Display &d)
{
    // An empty input blanks the display and leaves every store untouched.
    if (anyEmpty(d.tested)) {
        showText(d.display, QStringLiteral(" "));
        return;
    }
    bool typing = false;
    for (const QLineEdit *f : d.tested)
        typing = typing || !f->text().back().isDigit();
    const QString text = numberText(displayValue(d));
    if (typing && d.typing == WhileTyping::Keep)
        return;
    if (typing && d.typing == WhileTyping::KeepIfCurrent) {
        if (d.display->text() != text)
            showText(d.display, QStringLiteral(" ")); // never a value of an earlier text
        return;
    }
    // The stores are written only when the display shows a freshly computed value, after both
    // typing branches have returned.
    if (d.startStore)
        *d.startStore = metresOf(d.start);
    if (d.stepStore)
        *d.stepStore = metresOf(d.step);
    if (d.countStore)
        *d.countStore = valueOf(d.count);
    showText(d.display, text);
}

void applyReadiness(bool ready, std::initializer_list<QPushButton *> runButtons,
                    std::initializer_list<QPushButton *> resultButtons, Results results)
{
    for (QPushButton *b : runButtons)
        b->setEnabled(ready);
    // With DisableWhenNotReady and a complete form, results buttons keep whatever state they had.
    if (results == Results::DisableAlways || !ready)
        for (QPushButton *b : resultButtons)
            b->setEnabled(false);
}

} // namespace region_form
