/*
 * Keeps standard and custom document properties in two lists of name and value items. The Do
 * methods answer the property interface of the base class from these lists, so no office object is
 * needed. Standard properties are numbered from 1 and custom ones from 0; both end in Items, which
 * checks the range.
 */
#include "office/ovdocprops.h"

void TOVDocCustomProperty::SetName(const QString &name)
{
    m_name = name;
}

void TOVDocCustomProperty::SetValue(const QString &value)
{
    m_value = value;
    m_valueSet = true;
}

void TOVDocCustomProperty::Assign(const TOVDocCustomProperty &source)
{
    // ValueSet stays: an item without a value of its own keeps following its name.
    m_value = source.Value();
    m_name = source.Name();
}

TOVDocCustomProperty &TOVDocCustomPropertyCollection::Items(int index)
{
    if (index < 0 || index >= m_items.size())
        throw EOVOfficeError(3002, QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[index];
}

TOVDocCustomProperty &TOVDocCustomPropertyCollection::Add()
{
    m_items.append(TOVDocCustomProperty());
    // The reference points into the list, so it must not be kept across a further Add or a Clear.
    return m_items.last();
}

TOVDocPropStorrage::TOVDocPropStorrage() : TOVDocumentProperties(nullptr)
{
    // The seven items must exist from the start, in DocPropName order, because the standard
    // properties are found by position alone.
    for (int i = 1; i <= 7; ++i)
        m_standard.Add().SetName(DocPropName(i));
}

QVariant TOVDocPropStorrage::DoGetByIndex(int index)
{
    // Property 1 is item 0; an index of 0 would become -1 and raise 3002 in Items.
    return m_standard.Items(index - 1).Value();
}

void TOVDocPropStorrage::DoSetByIndex(int index, const QVariant &value)
{
    m_standard.Items(index - 1).SetValue(value.toString());
}

QString TOVDocPropStorrage::DoGetCustomByIndex(int index)
{
    return m_custom.Items(index).Value();
}

QString TOVDocPropStorrage::DoGetCustomName(int index)
{
    return m_custom.Items(index).Name();
}

// Compares names exactly, including case, and returns the first match. DoGetCustomExists makes the
// same comparison without raising.
TOVDocCustomProperty &TOVDocPropStorrage::byName(const QString &name)
{
    for (int i = 0; i < m_custom.Count(); ++i)
        if (m_custom.Items(i).Name() == name)
            return m_custom.Items(i);
    throw EOVOfficeError(3000, QStringLiteral("CustomProperty: Custom property \"%1\" not found.").arg(name));
}

QString TOVDocPropStorrage::DoGetCustomByName(const QString &name)
{
    return byName(name).Value();
}

int TOVDocPropStorrage::DoGetCustomCount()
{
    return m_custom.Count();
}

bool TOVDocPropStorrage::DoGetCustomExists(const QString &name)
{
    for (int i = 0; i < m_custom.Count(); ++i)
        if (m_custom.Items(i).Name() == name)
            return true;
    return false;
}

void TOVDocPropStorrage::DoSetCustomByIndex(int index, const QString &value)
{
    m_custom.Items(index).SetValue(value);
}

void TOVDocPropStorrage::DoSetCustomName(int index, const QString &name)
{
    m_custom.Items(index).SetName(name);
}

void TOVDocPropStorrage::DoSetCustomByName(const QString &name, const QString &value)
{
    byName(name).SetValue(value);
}

void TOVDocPropStorrage::DoAddCustom(const QString &name, const QString &value)
{
    // Names are not compared here: after a second add under one name, byName still finds the first
    // item.
    TOVDocCustomProperty &item = m_custom.Add();
    item.SetName(name);
    item.SetValue(value);
}
