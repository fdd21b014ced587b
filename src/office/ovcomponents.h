#pragma once
// The office components a window holds: the base that connects lazily through the
// provider in use, and the spreadsheet component. When the provider yields no office
// object (its not-installed event took the failure), the component stays inactive
// and its operations do nothing.

#include "office/ovapi.h"

#include <QObject>
#include <QStringList>

#include <memory>

class TZOVCustomOffice : public QObject
{
public:
    explicit TZOVCustomOffice(QObject *owner = nullptr);
    ~TZOVCustomOffice() override;

    TOVWindowState InitWindowState = ovwsNormal;
    TOVAbstractOffice *Office() const { return m_office.get(); }
    bool Active() const { return m_active; }
    void SetActive(bool value);

    void OpenApp();
    void CloseApp(bool quit, bool saveChanges);
    void NewDoc(const QString &templateFile = QString());
    void OpenDoc(const QString &fileName);
    void CloseDoc(bool saveChanges);
    void SaveDoc(const QString &fileName = QString());
    void SavePDF(const QString &fileName);
    bool GetDocOpen();
    void SetWindowState(TOVWindowState state);
    void AssignDocProps(TOVDocumentProperties &storage);

protected:
    virtual TOVAbstractOffice *CreateOffice() = 0;
    virtual void AfterConnect() {}
    virtual void BeforeDisconnect() {}
    // Activates; the office object, or null when none could be had.
    TOVAbstractOffice *activeOffice();

private:
    std::unique_ptr<TOVAbstractOffice> m_office;
    bool m_active = false;
};

class TZOVSpreadSheet : public TZOVCustomOffice
{
public:
    using TZOVCustomOffice::TZOVCustomOffice;

    TOVSpreadSheet *GetOffice();
    QVariant GetCellValue(int col, int row);
    void SetCellValue(int col, int row, const QVariant &value);
    void SetRangeValue(const QString &address, const QVariant &value);
    void SetNamedRangeValue(const QString &name, const QVariant &value);
    TOVAbstractSheetRange *GetRange(const QString &first, const QString &last = QString());
    TOVAbstractSheetRange *GetNamedRange(const QString &name);
    bool GetNamedRangeExists(const QString &name);
    TOVAbstractSheetRange *GetActiveRange();
    TOVAbstractSheet *GetActiveSheet();
    void SetSheetIndex(int index);
    TOVAbstractSheetList *GetSheets();

protected:
    TOVAbstractOffice *CreateOffice() override;
};

// The word-processor component: every operation connects first and forwards to the
// word processor of the package in use. VariableHandling says what setting a variable
// the document lacks does; while connected it is the connected object's setting.
class TZOVWordProcessor : public TZOVCustomOffice
{
public:
    using TZOVCustomOffice::TZOVCustomOffice;

    TOVWordProcessor *GetOffice();
    TOVVariableHandling GetVariableHandling();
    void SetVariableHandling(TOVVariableHandling value);
    void AddVariable(const QString &name, const QVariant &value);
    bool GetVariableExists(const QString &name);
    void InsertVariableToEnd(const QString &name, const QString &caption);
    void RefreshVariables();
    void SetVariableByName(const QString &name, const QVariant &value);
    void SetVariableByName(const QString &name, const QStringList &lines);

protected:
    TOVAbstractOffice *CreateOffice() override;
    void AfterConnect() override;

private:
    TOVVariableHandling m_variableHandling = ovvhSkip;
};
