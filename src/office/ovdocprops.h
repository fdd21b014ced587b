#pragma once
// Document properties kept in memory: the exporters hold one without an office
// object and copy it into the real document's properties when they export.

#include "office/ovapi.h"

#include <QList>

// One named text value; until a value is set it follows the name.
class TOVDocCustomProperty
{
public:
    QString Name() const { return m_name; }
    void SetName(const QString &name);
    QString Value() const { return m_valueSet ? m_value : m_name; }
    void SetValue(const QString &value);
    bool ValueSet() const { return m_valueSet; }
    // Copies Value and Name, not ValueSet.
    void Assign(const TOVDocCustomProperty &source);

private:
    QString m_name = QStringLiteral("CustomProperty");
    QString m_value;
    bool m_valueSet = false;
};

class TOVDocCustomPropertyCollection
{
public:
    int Count() const { return int(m_items.size()); }
    // Raises EOVOfficeError 3002 for an index outside the items.
    TOVDocCustomProperty &Items(int index);
    TOVDocCustomProperty &Add();
    void Clear() { m_items.clear(); }
    void Assign(const TOVDocCustomPropertyCollection &source) { m_items = source.m_items; }

private:
    QList<TOVDocCustomProperty> m_items;
};

class TOVDocPropStorrage : public TOVDocumentProperties
{
public:
    TOVDocPropStorrage();

    TOVDocCustomPropertyCollection &CustomFields() { return m_custom; }
    void SetCustomFields(const TOVDocCustomPropertyCollection &fields) { m_custom.Assign(fields); }
    TOVDocCustomPropertyCollection &Standard() { return m_standard; }

    QVariant Author() { return GetByIndex(1); }
    void SetAuthor(const QVariant &v) { SetByIndex(1, v); }
    QVariant Title() { return GetByIndex(2); }
    void SetTitle(const QVariant &v) { SetByIndex(2, v); }
    QVariant Subject() { return GetByIndex(3); }
    void SetSubject(const QVariant &v) { SetByIndex(3, v); }
    QVariant Company() { return GetByIndex(4); }
    void SetCompany(const QVariant &v) { SetByIndex(4, v); }

protected:
    QVariant DoGetByIndex(int index) override;
    void DoSetByIndex(int index, const QVariant &value) override;
    QString DoGetCustomByIndex(int index) override;
    QString DoGetCustomName(int index) override;
    QString DoGetCustomByName(const QString &name) override;
    int DoGetCustomCount() override;
    bool DoGetCustomExists(const QString &name) override;
    void DoSetCustomByIndex(int index, const QString &value) override;
    void DoSetCustomName(int index, const QString &name) override;
    void DoSetCustomByName(const QString &name, const QString &value) override;
    void DoAddCustom(const QString &name, const QString &value) override;

private:
    TOVDocCustomProperty &byName(const QString &name);
    TOVDocCustomPropertyCollection m_standard;
    TOVDocCustomPropertyCollection m_custom;
};
