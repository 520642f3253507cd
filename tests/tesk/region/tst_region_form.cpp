// What every region form shares: the rule for numbers the program writes into a
// six-character field, and the displays' rule for a text still being typed.
#include "region/region_form.h"

#include <QLineEdit>
#include <QtTest>

using namespace region_form;

class TestRegionForm : public QObject {
    Q_OBJECT
private slots:
    void fittedText_data();
    void fittedText();
    void wholeTextWidensTheLimitUntilItFits();
    void displayWhileTyping_data();
    void displayWhileTyping();
};

void TestRegionForm::fittedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("fits") << 13.0 << "13";
    QTest::newRow("fits exactly") << 0.0541 << "0.0541";
    QTest::newRow("leading zero dropped") << 0.12345 << ".12345";
    QTest::newRow("negative, leading zero dropped") << -0.1234 << "-.1234";
    QTest::newRow("precision cut") << 0.0541667 << "0.0541";
    QTest::newRow("precision cut, integer digits kept") << 12345.6 << "12345.";
    QTest::newRow("exponent kept whole") << 1.5e-05 << "1.5e-05";
    QTest::newRow("large exponent kept whole") << 9.50611e+06 << "9.50611e+06";
    QTest::newRow("integer digits kept whole") << -123457.0 << "-123457";
}

// The six-character cut may drop precision, never magnitude, and never more
// than the text the user could have typed.
void TestRegionForm::fittedText()
{
    QFETCH(double, value);
    QFETCH(QString, written);
    QCOMPARE(region_form::fittedText(numberText(value)), written);

    QLineEdit field;
    field.setMaxLength(kFieldLength);
    writeNumber(&field, value);
    QCOMPARE(field.text(), written);
}

void TestRegionForm::wholeTextWidensTheLimitUntilItFits()
{
    QLineEdit field;
    const InputRules rules(&field);
    rules.apply({&field}, InputKind::UnsignedDecimal);
    writeNumber(&field, 1.5e-05);
    QCOMPARE(field.text(), QStringLiteral("1.5e-05"));
    QCOMPARE(field.text().toDouble(), 1.5e-05);
    field.setText(QStringLiteral("0.5"));
    QCOMPARE(field.maxLength(), kFieldLength);
    field.setText(QStringLiteral("0.123456"));
    QCOMPARE(field.text(), QStringLiteral("0.1234"));
}

void TestRegionForm::displayWhileTyping_data()
{
    QTest::addColumn<int>("typing");
    QTest::addColumn<QString>("before"); // step text the display was computed from
    QTest::addColumn<QString>("after");  // step text now, ending in the point
    QTest::addColumn<QString>("shown");
    // Count 51: a step of 5 cm gives 250.
    QTest::newRow("recompute") << int(WhileTyping::Recompute) << "5.5" << "5." << "250";
    QTest::newRow("keep") << int(WhileTyping::Keep) << "5.5" << "5." << "275";
    QTest::newRow("keep if current: still current") << int(WhileTyping::KeepIfCurrent) << "5" << "5." << "250";
    QTest::newRow("keep if current: stale") << int(WhileTyping::KeepIfCurrent) << "5.5" << "5." << " ";
}

void TestRegionForm::displayWhileTyping()
{
    QFETCH(int, typing);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QLineEdit step, count, display;
    count.setText(QStringLiteral("51"));
    const Display d{nullptr, &step, &count, {&step, &count}, &display, WhileTyping(typing), false};
    step.setText(before);
    updateDisplay(d);
    step.setText(after);
    updateDisplay(d);
    QCOMPARE(display.text(), shown);
}

QTEST_MAIN(TestRegionForm)
#include "tst_region_form.moc"
