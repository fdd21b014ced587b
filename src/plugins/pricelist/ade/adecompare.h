#pragma once
// The comparison of two object graphs: a tree of compare objects, one per compared pair, with
// the pair's result, the per-field results and the children for references and array items.
// Also the log object that records problems found while reading a source.

#include "plugins/pricelist/ade/adecore.h"

#include <QSet>
#include <memory>
#include <vector>

namespace ade {

enum TADCompareResult { rtEqual, rtVariant, rtDiffer, rtLeftOnly, rtRightOnly };
using TADCompareResults = QSet<TADCompareResult>;

namespace cmp {
constexpr int Equal = 0, Variant = 1, Differ = 2, Unknown = -1, NotPaired = -2;
// Logical indexes of the COMPARE table.
constexpr int ID = 0, SUM = 1, RESULT = 2, OBJ1 = 3, OBJ2 = 4, FIELDS = 5, REFERENCES = 6, PARENT = 7,
              SYNC_MODE = 8;
} // namespace cmp

QString CompareResultText(int result);

class TADCompareObject : public TADObject
{
    ADE_CLASS(TADCompareObject)
public:
    QVariant GetCalculatedValue(int fieldIndex) override;
    bool AcceptsField(int fieldIndex) override;
    void AfterCreate() override;

    int Result();
    void SetResult(int r);
    TADObject *Obj(int i);
    void SetObj(int i, TADObject *obj);
    int Sides();
    void SetParent(TADCompareObject *parent);
    TADCompareObject *Parent();
    void SetChildren(TADArray *arr);
    TADArray *Children();
    TADCompareObject *Child(int i);
    int ChildCount();
    bool FieldResult(int i) const { return m_fieldResults[size_t(i)]; }
    int FieldResultCount() const { return int(m_fieldResults.size()); }
    int ChildIndexOfField(int fieldIndex);
    TADCompareObject *ChildForField(int fieldIndex);
    TADCompareResult Outcome();
    int SyncMode();
    void SetSyncMode(int mode);

    std::vector<bool> &FieldResults() { return m_fieldResults; }

private:
    std::vector<bool> m_fieldResults;
};

class TADLogObject : public TADObject
{
    ADE_CLASS(TADLogObject)
public:
    QVariant GetCalculatedValue(int fieldIndex) override;

    int GetSource();
    int GetCode();
    QVariant GetDataValue();
    QString GetMessageText();
    TADObject *GetReference();
    void SetSource(int n);
    void SetCode(int n);
    void SetDataValue(const QVariant &v);
    void SetMessageText(const QString &s);
    void SetReference(TADObject *obj);
    // Relates an object; owned objects (kept outside any data space) are freed with this one.
    void AddRelated(TADRoot *obj, bool owned);
    int RelatedCount() const { return int(m_related.size()); }
    TADRoot *RelatedItem(int i) const { return m_related[i]; }

private:
    QList<TADRoot *> m_related;
    std::vector<std::unique_ptr<TADRoot>> m_owned;
};

} // namespace ade
