#pragma once
// The from and to fields of a banded code table's dialog (margin bands, vehicle age
// bands): kept inside the bounds the list offers, and a reversed band refused with
// "Hibás érték" before anything is written.

#include "masterdata/register/masterregister.h"
#include "parts/core/bandproposal.h"

namespace qiro::parts {

inline const QString kBandFrom = QStringLiteral("ne_from");
inline const QString kBandTo = QStringLiteral("ne_to");

// The two fields, on the list's columns and the procedures' parameters.
QList<masterdata::TRegisterField> BandFields(const char *lowField, const char *highField, const char *lowParam,
                                             const char *highParam, int decimals);
// Sets both fields' bounds and values.
void ApplyBandProposal(TMasterEditDialog &dialog, const TBandProposal &proposal);
// The dialog's values carry the bounds (keys "LOWER_BOUND" and "UPPER_BOUND").
void PutBandProposal(QVariantMap &values, const char *lowField, const char *highField, const TBandProposal &proposal);
// The OK check and the check on leaving either field: false (after the message) when
// from is above to.
bool BandInOrder(TMasterEditDialog &dialog, const QString &focusField = kBandTo);
// The bands of the list in its order, and the index of the current row (-1: none).
QList<TValueBand> ListBands(TMasterRegisterForm &form, const char *lowField, const char *highField, int &current);
// The dialog's values and bounds: a new band's from its proposal (PutBandProposal), a
// changed band's from its neighbours in the list (columns MIN_MIN and MAX_MAX, null
// where there is none).
TBandProposal DialogBandBounds(TMasterEditDialog &dialog, TBandKind kind, const char *lowField, const char *highField);
// Connects the check on leaving either field.
void CheckBandOnLeave(TMasterEditDialog &dialog);

} // namespace qiro::parts
