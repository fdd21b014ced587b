#pragma once
// Phrasers and the universal formatter: any framework object can be turned into a line of
// text through a template with named placeholders, such as
// "$(OBJECT_CLASS) $(OBJECT_ID): $(OBJECT_NAME)". A phraser knows, for one class and its
// descendants, the names it offers and how to produce each value; the inspection pages build
// their label grids from its descriptions.

#include "plugins/pricelist/ade/adecore.h"

#include <QStringList>
#include <memory>

namespace ade {

enum TFormatControl { fcLabel, fcMemo };

struct TFormatRec
{
    QString Caption;
    int Index = -1;
    int NameState = 0;
    TFormatControl ControlClass = fcLabel;
    bool Shown = false;
};

class TADObjectPhraser
{
public:
    virtual ~TADObjectPhraser() = default;

    virtual QString DefaultTemplate() const;
    virtual const TADClass *ObjectClass() const { return &TADRoot::StaticClass(); }
    virtual void DefineNames();
    virtual QString GetValue(TADRoot *obj, int index);
    virtual void Describe(TFormatRec &rec);

    int NameCount() const { return int(m_names.size()); }
    const QStringList &Names() const { return m_names; }
    void DescribeIndex(int i, TFormatRec &rec);

    // Registers a phraser; later registrations win over earlier ones for the same class.
    static TADObjectPhraser *Register(std::unique_ptr<TADObjectPhraser> phraser);
    static void Unregister(TADObjectPhraser *phraser);
    // The exact class's phraser, else the nearest ancestor's (EUNIFormatError 1 and 2).
    static TADObjectPhraser *FindPhraser(const TADClass *cls);

protected:
    void AddName(const QString &name) { m_names << name.toUpper(); }
    // The index of the first name this phraser added itself.
    int m_base = 0;

private:
    QStringList m_names;
};

// The standard phrasers of the framework, registered once.
void RegisterStandardPhrasers();

class TADEUniversalFormater
{
public:
    void SetTemplate(const QString &s);
    void SetObjClass(const TADClass *cls);
    void Prepare(const QString &s);
    QString FormatObject(TADRoot *obj, bool useDefault = false);
    QString FormatWith(const QString &tmpl, TADRoot *obj);
    bool Prepared() const { return m_prepared; }
    const QList<TFormatRec> &Recs() const { return m_recs; }
    TADObjectPhraser *Phraser() const { return m_phraser; }

private:
    QList<TFormatRec> m_recs{TFormatRec()};
    QString m_formatText;
    bool m_prepared = false;
    QString m_template;
    const TADClass *m_preparedClass = &TADRoot::StaticClass();
    TADObjectPhraser *m_phraser = nullptr;
};

// Each object formatted with one formatter, in order.
QStringList FillStrings(const QList<TADRoot *> &objects, const QString &tmpl);

// The dumps behind the detail placeholders.
QString ObjectFieldList(TADObject *obj);
QString ObjectDump(TADObject *obj, bool followRefs, bool expandArrays);

extern const char *const TableTemplate;
extern const char *const FieldTemplate;
extern const char *const DataSpaceTemplate;
extern const char *const ObjectTemplate;

// The phrasers of data objects and objects, which the describers of descendant classes
// build on.
class TOP_CustomDataObject : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TCustomDataObject::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        m_dataIndex = NameCount();
        AddName(QStringLiteral("DATA"));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        if (index == m_dataIndex)
            if (auto *d = dynamic_cast<TCustomDataObject *>(obj))
                return d->GetAsString();
        return index < m_dataIndex ? TADObjectPhraser::GetValue(obj, index) : QString();
    }
    void Describe(TFormatRec &rec) override
    {
        TADObjectPhraser::Describe(rec);
        if (rec.Index == m_dataIndex)
            rec.Caption = QStringLiteral("Data:");
    }

protected:
    int m_dataIndex = 0;
};

class TOP_ADObject : public TOP_CustomDataObject
{
public:
    const TADClass *ObjectClass() const override { return &TADObject::StaticClass(); }
    void DefineNames() override
    {
        TOP_CustomDataObject::DefineNames();
        m_base = NameCount();
        for (const char *n : {"OBJECT_ID", "OBJECT_DETAILS", "OBJECT_DETAILS--", "OBJECT_DETAILSR-", "OBJECT_DETAILS-A",
                              "OBJECT_DETAILSRA", "OBJECT_NAME", "OBJECT_STATE", "OBJECT_FLAG0", "OBJECT_FLAG1",
                              "OBJECT_FLAG2", "OBJECT_FLAG3", "OBJECT_FLAG4"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *o = dynamic_cast<TADObject *>(obj);
        if (index < m_base || !o)
            return index < m_base ? TOP_CustomDataObject::GetValue(obj, index) : QString();
        const int k = index - m_base;
        switch (k) {
        case 0: return o->GetAsString();
        case 1:
        case 2: return ObjectFieldList(o);
        case 3: return ObjectDump(o, true, false);
        case 4: return ObjectDump(o, false, true);
        case 5: return ObjectDump(o, true, true);
        case 6: return o->ObjectName();
        case 7: return StateText(o->State());
        default: return k >= 8 && k <= 12 ? QString::number(o->GetFlag(k - 8)) : QString();
        }
    }
    void Describe(TFormatRec &rec) override
    {
        TOP_CustomDataObject::Describe(rec);
        const int k = rec.Index - m_base;
        if (k < 0)
            return;
        if (k == 0)
            rec.Caption = QStringLiteral("Id:");
        else if (k <= 5)
            rec.Caption = QStringLiteral("Details:");
        else if (k == 6)
            rec.Caption = QStringLiteral("Name:");
        else if (k == 7)
            rec.Caption = QStringLiteral("State:");
        else if (k <= 12)
            rec.Caption = QStringLiteral("Flag[%1]:").arg(k - 8);
    }
};

} // namespace ade
