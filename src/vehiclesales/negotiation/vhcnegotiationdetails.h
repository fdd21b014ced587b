#pragma once
// The negotiation editor ("Tárgyalási napló"): one negotiation record of the data module
// in fifteen sections, one below the other or as tabs (kept per user), opened to insert,
// modify or view it. The record is locked while the window shows it; a save checks the
// header, the partner, the next steps and their calendar tasks, then writes the head,
// vehicles, financing, trade-ins and media links in that order.

#include "controls/zform.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QCloseEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TZComboEdit;
class TZDBLookupComboBox;
class TVhcNegSectionFrame;
class TframeVhcNegotiationStatus;
class TframeVhcNegotiationTask;

class TfrmVhcNegotiationDetails : public TZForm
{
    Q_OBJECT
public:
    enum TMode { modeInsert = 0, modeModify = 1, modeView = 2 };
    enum { SectionCount = 15 };

    TfrmVhcNegotiationDetails(QWidget *owner, const TVhcNegotiationOpen &request, int prefixId,
                              const QString &prefix);
    ~TfrmVhcNegotiationDetails() override;

    // --- What the section frames call ---
    void MarkNegotiationModified(bool reloadTasks, bool reloadVehicles);
    void ApplyNegotiationStatus(int statusId);
    void SetSectionRowEditing(bool enabled);

    // Saving: in view mode switches to modify; otherwise asks the save question (with no
    // sender the focus is left alone).
    void btnSaveClick(QObject *sender = nullptr);
    // The checks and writes of a save; false at the first failing step.
    bool SaveNegotiation();

    bool Saved() const { return m_saved; }
    int Mode() const { return m_mode; }
    int NegotiationId() const { return m_id; }
    int StatusCode() const { return m_statusCode; }
    int StateCode() const { return m_stateCode; }
    bool ReadOnly() const { return m_readOnly; }
    bool Loading() const { return m_loading; }
    // The section frame of a number (0 Partner ... 14 Státusz), null when not built.
    TVhcNegSectionFrame *Section(int number) const;
    QToolButton *SectionButton(int number) const;
    // Presses the section's tool button and brings the section into view.
    void btnNavigateClick(int number);
    void ShowStatusAction(int type);

    // Controls named as the window's design names them.
    QPushButton *btnPrevious, *btnNext, *btnSave, *btnClose, *btnRevisionHistory, *btnReports, *btnNewRevision,
        *btnEventHistory;
    QToolButton *btnFunctions;
    QMenu *pmnFunctions;
    QLineEdit *ebSerialNumber, *ebSerialNumberRevision, *ebNegotiationCustomer, *ebTitle;
    TZDBLookupComboBox *dblcmbStatus, *dblcmbSubStatus, *dblcmbState;
    TZComboEdit *cmbeSalesman, *cmbeAdministrator;
    QLabel *lbSalesman, *lbAdministrator, *lbStatus, *lbSubStatus, *lbState;
    QGroupBox *grpbDisplayType;
    QRadioButton *rbtnDisplayTypeHorizontal, *rbtnDisplayTypeVertical;
    QWidget *pnlHeader, *pnlTitle, *pnlFramesNavigationButtons;
    QToolButton *tbtnNavigationPrev, *tbtnNavigationNext;
    QStackedWidget *pctrlFrames;
    QScrollArea *scrboxFramesVertical;
    QTabWidget *pctrlFramesHorizontal;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ZFormShowModal();
    bool ZFormCloseQuery();
    void LoadNegotiation(bool reload);
    void StoreHeader();
    void ShowHeaderFromRecord();
    void RecomputeCodes();
    void UpdateFunctionButtons();
    void BuildSections();
    void ApplyMode();
    bool AskSave();
    bool CheckHeader();
    bool CheckPartners();
    bool CheckNextStep();
    bool CheckCalendarTasks();
    void OfferAutomaticTask();
    bool SavedRecordFunction(QAbstractButton *button);
    void btnPreviousNextClick(bool next);
    void tbtnNavigationPrevNextClick(bool next);
    void rbtnDisplayTypeClick();
    void btnReportsClick();
    void btnEventHistoryClick();
    void btnRevisionHistoryClick();
    void btnNewRevisionClick();
    void chooseWorker(TZComboEdit *edit);
    void switchTo(int id, const QString &guid, const QString &serial, int mode);
    bool lockRecord(int id, const QString &serial);
    void unlockRecord();

    int m_vehicleKind = 0;
    QObject *m_dataController = nullptr;
    int m_id = 0;
    QString m_guid, m_serial;
    int m_mode = modeView;
    bool m_readOnly = false;
    int m_prefixId = 0;
    QString m_prefix;
    int m_startSection = 0;
    int m_statusCode = 0, m_stateCode = 0;
    bool m_loading = false;
    bool m_saved = false;
    bool m_noData = false;
    bool m_locked = false;
    bool m_escapeCloses = true;
    int m_currentSection = 0;
    QList<QWidget *> m_sheets;
    TVhcNegSectionFrame *m_frames[SectionCount] = {};
    QToolButton *m_sectionButtons[SectionCount] = {};
};

// Opens the editor: locks the record, asks the prefix when inserting; true when a save
// succeeded in the window.
bool OpenVhcNegotiationDetails(const TVhcNegotiationOpen &request);
