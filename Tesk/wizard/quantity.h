#pragma once
// The quantities a result is shown in, as the windows' quantity combo boxes
// choose them and as `wizard` keeps the choice for the plots: one mapping from
// a combo box's index to the quantity and its flags, for the field result and
// for the quality results.

// The field result's quantities; None when no quantity flag of `wizard` is set.
enum class FieldQuantity { None, DlPressure, Pressure, Intensity, DlIntensity };

// The quantity of an index of the region window's combo boxes: 0 dimensionless
// pressure, 1 pressure, 2 intensity, 3 dimensionless intensity; None for any
// other index.
FieldQuantity fieldQuantityOf(int comboIndex);

// Sets exactly the flag of `q` among wizard's four field quantity flags (none
// for None).
void setFieldQuantity(FieldQuantity q);

// The quantity whose flag `wizard` holds; were several set, the last in the
// combo boxes' order decides.
FieldQuantity chosenFieldQuantity();

// The quality results' quantities; None when neither quality flag of `wizard`
// is set.
enum class QualityQuantity { None, Pressure, Intensity };

// The quantity of an index of the quality windows' combo box: 0 pressure,
// 1 intensity; None for any other index.
QualityQuantity qualityQuantityOf(int comboIndex);

// Sets wizard's two quality flags to the quantity of the combo box's index; an
// index that is no item keeps what was chosen before.
void setQualityQuantity(int comboIndex);

// The quantity whose flag `wizard` holds, as the quality plots read it; were
// both set, intensity decides.
QualityQuantity chosenQualityQuantity();

// The quantity the quality plots show once setQualityQuantity(comboIndex) has run.
QualityQuantity qualityQuantityAfter(int comboIndex);
