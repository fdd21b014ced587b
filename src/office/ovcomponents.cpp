/*
 * Connects to an office object on first use and passes document operations on to it. An operation
 * asks activeOffice, which runs SetActive(true); that gets the object from the derived class
 * through CreateOffice and then calls AfterConnect. The base owns the object and clears it
 * together with the active flag, so after a failed or ended connection the next operation can
 * connect again. The spreadsheet and word-processor classes cast that same object to their own
 * type.
 */
#include "office/ovcomponents.h"

#include "office/ovproviders.h"

TZOVCustomOffice::TZOVCustomOffice(QObject *owner) : QObject(owner) {}

TZOVCustomOffice::~TZOVCustomOffice()
{
    // An exception leaving a destructor would end the program, so a failing disconnect is
    // swallowed. The derived parts are already gone here, so SetActive reaches the empty
    // BeforeDisconnect of this class, not an override.
    try {
        SetActive(false);
    } catch (...) {
    }
}

void TZOVCustomOffice::SetActive(bool value)
{
    // Keeps a live connection: activeOffice can call this before an operation without making a
    // second object.
    if (m_active == value)
        return;
    if (!value) {
        // The application and its document stay open for the user.
        try {
            BeforeDisconnect();
            if (m_office)
                m_office->ReleaseApp();
        } catch (...) {
            // The object is dropped even when releasing it failed, so the component does not stay
            // active on it; the caller still gets the error.
            m_office.reset();
            m_active = false;
            throw;
        }
        m_office.reset();
        m_active = false;
        return;
    }
    try {
        m_office.reset(CreateOffice());
        // The flag stays false, so the next operation asks the provider again.
        if (!m_office)
            return;
        // Set before AfterConnect, so that an override which calls activeOffice gets the new
        // object instead of connecting a second time.
        m_active = true;
        AfterConnect();
    } catch (...) {
        m_office.reset();
        m_active = false;
        throw;
    }
}

TOVAbstractOffice *TZOVCustomOffice::activeOffice()
{
    SetActive(true);
    return m_office.get();
}

void TZOVCustomOffice::OpenApp()
{
    if (TOVAbstractOffice *office = activeOffice())
        office->OpenApp(InitWindowState);
}

void TZOVCustomOffice::CloseApp(bool quit, bool saveChanges)
{
    // Works only on an existing connection, so closing an inactive component does not start an
    // application first. If the object's CloseApp raises, the component stays connected.
    if (!m_office)
        return;
    m_office->CloseApp(quit, saveChanges);
    m_office.reset();
    m_active = false;
}

void TZOVCustomOffice::NewDoc(const QString &templateFile)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->NewDoc(templateFile);
}

void TZOVCustomOffice::OpenDoc(const QString &fileName)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->OpenDoc(fileName);
}

void TZOVCustomOffice::CloseDoc(bool saveChanges)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->CloseDoc(saveChanges);
}

void TZOVCustomOffice::SaveDoc(const QString &fileName)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->SaveDoc(fileName);
}

void TZOVCustomOffice::SavePDF(const QString &fileName)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->SavePDF(fileName);
}

bool TZOVCustomOffice::GetDocOpen()
{
    TOVAbstractOffice *office = activeOffice();
    // False means either no open document or no office object.
    return office && office->GetDocOpen();
}

void TZOVCustomOffice::SetWindowState(TOVWindowState state)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->SetWindowState(state);
}

void TZOVCustomOffice::AssignDocProps(TOVDocumentProperties &storage)
{
    if (TOVAbstractOffice *office = activeOffice())
        office->AssignDocProps(storage);
}

TOVAbstractOffice *TZOVSpreadSheet::CreateOffice()
{
    // The object passes into the base's unique_ptr, which deletes it on disconnect.
    return GetActiveOfficeProvider()->GetSpreadSheet();
}

TOVSpreadSheet *TZOVSpreadSheet::GetOffice()
{
    // The cast holds because CreateOffice of this class fills the base's pointer from
    // GetSpreadSheet alone; null stays null.
    return static_cast<TOVSpreadSheet *>(activeOffice());
}

QVariant TZOVSpreadSheet::GetCellValue(int col, int row)
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->GetCellValue(col, row) : QVariant();
}

void TZOVSpreadSheet::SetCellValue(int col, int row, const QVariant &value)
{
    if (TOVSpreadSheet *office = GetOffice())
        office->SetCellValue(col, row, value);
}

void TZOVSpreadSheet::SetRangeValue(const QString &address, const QVariant &value)
{
    if (TOVSpreadSheet *office = GetOffice())
        office->SetRangeValue(address, value);
}

void TZOVSpreadSheet::SetNamedRangeValue(const QString &name, const QVariant &value)
{
    if (TOVSpreadSheet *office = GetOffice())
        office->SetNamedRangeValue(name, value);
}

TOVAbstractSheetRange *TZOVSpreadSheet::GetRange(const QString &first, const QString &last)
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->GetRange(first, last) : nullptr;
}

TOVAbstractSheetRange *TZOVSpreadSheet::GetNamedRange(const QString &name)
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->GetNamedRange(name) : nullptr;
}

bool TZOVSpreadSheet::GetNamedRangeExists(const QString &name)
{
    // Asking for a name does not connect: an inactive component answers false at once, unlike
    // GetVariableExists of the word processor.
    if (!Active())
        return false;
    TOVSpreadSheet *office = GetOffice();
    return office && office->GetNamedRangeExists(name);
}

TOVAbstractSheetRange *TZOVSpreadSheet::GetActiveRange()
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->GetActiveRange() : nullptr;
}

TOVAbstractSheet *TZOVSpreadSheet::GetActiveSheet()
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->GetActiveSheet() : nullptr;
}

void TZOVSpreadSheet::SetSheetIndex(int index)
{
    if (TOVSpreadSheet *office = GetOffice())
        office->SetSheetIndex(index);
}

TOVAbstractSheetList *TZOVSpreadSheet::GetSheets()
{
    TOVSpreadSheet *office = GetOffice();
    return office ? office->Sheets() : nullptr;
}

TOVAbstractOffice *TZOVWordProcessor::CreateOffice()
{
    return GetActiveOfficeProvider()->GetWordProcessor();
}

void TZOVWordProcessor::AfterConnect()
{
    // The object is new on each connect, so the value kept here has to be written to it again.
    if (Office())
        static_cast<TOVWordProcessor *>(Office())->VariableHandling = m_variableHandling;
}

TOVWordProcessor *TZOVWordProcessor::GetOffice()
{
    return static_cast<TOVWordProcessor *>(activeOffice());
}

TOVVariableHandling TZOVWordProcessor::GetVariableHandling()
{
    // Reading the setting does not connect; while inactive the kept value answers.
    if (Active() && Office())
        return static_cast<TOVWordProcessor *>(Office())->VariableHandling;
    return m_variableHandling;
}

void TZOVWordProcessor::SetVariableHandling(TOVVariableHandling value)
{
    // Kept here as well, since the object is lost on disconnect. A value written straight to the
    // object is not copied back, so after a reconnect the one kept here applies again.
    m_variableHandling = value;
    if (Active() && Office())
        static_cast<TOVWordProcessor *>(Office())->VariableHandling = value;
}

void TZOVWordProcessor::AddVariable(const QString &name, const QVariant &value)
{
    if (TOVWordProcessor *office = GetOffice())
        office->AddVariable(name, value);
}

bool TZOVWordProcessor::GetVariableExists(const QString &name)
{
    TOVWordProcessor *office = GetOffice();
    return office && office->GetVariableExists(name);
}

void TZOVWordProcessor::InsertVariableToEnd(const QString &name, const QString &caption)
{
    if (TOVWordProcessor *office = GetOffice())
        office->InsertVariableToEnd(name, caption);
}

void TZOVWordProcessor::RefreshVariables()
{
    if (TOVWordProcessor *office = GetOffice())
        office->RefreshVariables();
}

void TZOVWordProcessor::SetVariableByName(const QString &name, const QVariant &value)
{
    if (TOVWordProcessor *office = GetOffice())
        office->SetVariableByName(name, value);
}

void TZOVWordProcessor::SetVariableByName(const QString &name, const QStringList &lines)
{
    if (TOVWordProcessor *office = GetOffice())
        office->SetVariableByName(name, lines);
}
