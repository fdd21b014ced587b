/*
 * Turns the text of the --mode parameter into a form to open and the result into an exit code.
 * DispatchRunMode finds the mode in a table built once, checks that the opener named there is
 * registered, and runs it as a menu command with a single call. The entry's exit rule then decides
 * whether the program stays or reports success or failure. Failures on the way are written to the
 * log, as an unattended run has nobody to read a message box.
 */
#include "shell/runmodes.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "shell/moduleopeners.h"

namespace qiro {

namespace {

// Each entry holds the mode, the opener's name, its arguments, the exit rule and the area.
// Arguments are passed by position, so their order and types must match what the opener reads.
// Mode texts must be unique, because the lookup stops at the first match.
std::vector<RunModeEntry> buildTable()
{
    using E = RunModeExit;
    const QVariant yes(true);
    std::vector<RunModeEntry> t = {
        {"kiosk", "TZCFM_kiosk_frm", {}, E::Never, "service"},
        {"connect_parts", "Tyrc_main_form", {}, E::Never, "interfaces"},
        {"connect_ncar", "Tyrc_ncar_frm", {}, E::Never, "interfaces"},
        {"connect_gar", "TIMP_GWE_frm", {}, E::Never, "interfaces"},
        {"react", "Tford_reactsr_send_frm", {yes}, E::OnSuccess, "interfaces"},
        {"connect_veltora", "Tinv_xml_send_frm", {yes}, E::OnSuccess, "accounting"},
    };
    // One form serves several modes here, so the mode's own text goes along as the second argument
    // to tell it which job to do.
    for (const char *mode :
         {"ford_sprint_export_rim_dpii", "ford_sprint_export_rim_coi", "ford_sprint_import_rim_npo"})
        t.push_back({mode,
                     "Tford_sprint_export_import_frm",
                     {yes, QString::fromLatin1(mode)},
                     E::OnSuccess,
                     "interfaces"});
    for (const char *mode : {"ford_sprint_export_rim_dpii_external", "ford_sprint_export_rim_coi_external",
                             "ford_sprint_import_rim_npo_external"})
        t.push_back({mode,
                     "Tford_sprint_export_import_external_frm",
                     {yes, QString::fromLatin1(mode)},
                     E::OnSuccess,
                     "interfaces"});
    // The job is chosen by a bit mask instead of the mode's text. A mode added to this list also
    // needs a row in EdifactSelectionMask, or its mask is 0.
    for (const char *mode : {"ford_edifact_import_parts_full", "ford_edifact_import_parts_amendment",
                             "ford_edifact_import_labour_fcj", "ford_edifact_import_vista",
                             "ford_edifact_import_billingdata", "ford_edifact_import_vehicle_billing"})
        t.push_back({mode,
                     "Tedifact_importer_s_frm",
                     {0xFFFF, EdifactSelectionMask(QString::fromLatin1(mode)), yes},
                     E::Always,
                     "interfaces"});
    t.push_back({"ford_ows_import_claim_status",
                 "Tford_ows_status_import_frm",
                 {yes, 0},
                 E::OnSuccess,
                 "interfaces"});
    t.push_back({"ford_ows_import_claim_reconciliation",
                 "Tford_ows_reconciliation_frm",
                 {yes},
                 E::OnSuccess,
                 "interfaces"});
    for (const char *mode : {"mbcrmexport", "mbcrmimport"})
        t.push_back({mode,
                     "Tmercedes_crm_export_frm",
                     {yes, QString::fromLatin1(mode), 0},
                     E::OnSuccess,
                     "interfaces"});
    t.push_back(
        {"dims_export_import", "Tmercedes_dims_export_import_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"mbgoimport", "Tmercedes_go_import_retrieve_orders_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"mbmraexport", "Tmercedes_mra_export_frm", {yes, 0}, E::OnSuccess, "interfaces"});
    // "bilingdata" is the mode's own spelling.
    for (const char *mode :
         {"mbxpart_import_pricelist", "mbxpart_import_bilingdata", "mbxpart_export_orders"})
        t.push_back({mode,
                     "Tmercedes_xpart_import_frm",
                     {yes, QString::fromLatin1(mode), 0},
                     E::OnSuccess,
                     "interfaces"});
    t.push_back({"psa_webconnect_exp", "Tpsa_webconnect_export_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"psa_neteqc_exp", "Tpsa_neteqc_export_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"jaguar_ceip_exp", "Tjaguar_ceip_export_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"nissan_prism_export", "Tnissan_prism_export_frm", {yes}, E::OnSuccess, "interfaces"});
    t.push_back({"prodtime", "Tfrm_prodtime_barcode", {}, E::Always, "service"});
    t.push_back({"partlist_export", "Tpartlist_export_frm", {yes}, E::Always, "parts"});
    t.push_back({"labour_export", "Tlabour_export_frm", {yes}, E::Always, "service"});
    t.push_back({"voucher_pdf_export", "Tvoucher_pdf_export_frm", {yes}, E::OnSuccess, "exchange"});
    for (const char *mode : {"Iris_export_prtstk", "Iris_export_prtlns"})
        t.push_back(
            {mode, "Tiris_export_import_frm", {yes, QString::fromLatin1(mode)}, E::OnSuccess, "interfaces"});
    t.push_back({"suzuki_service_report", "Tsuzuki_crm_service_report", {yes}, E::OnSuccess, "interfaces"});
    return t;
}

} // namespace

const std::vector<RunModeEntry> &RunModeTable()
{
    // Built on first use and kept unchanged until the program ends, so the entry pointers given
    // out by FindRunMode stay valid.
    static const std::vector<RunModeEntry> table = buildTable();
    return table;
}

const RunModeEntry *FindRunMode(const QString &mode)
{
    // The comparison is exact and case-sensitive: "Iris_export_prtstk" is found,
    // "iris_export_prtstk" is not.
    for (const RunModeEntry &entry : RunModeTable())
        if (mode == QLatin1String(entry.Mode))
            return &entry;
    return nullptr;
}

int EdifactSelectionMask(const QString &mode)
{
    // The sum of the values of the modes equal to the given one: exactly one applies.
    static const std::pair<const char *, int> masks[] = {
        {"ford_edifact_import_parts_amendment", 1}, {"ford_edifact_import_parts_full", 2},
        {"ford_edifact_import_labour_fcj", 4 + 8},  {"ford_edifact_import_billingdata", 16},
        {"ford_edifact_import_vista", 32},          {"ford_edifact_import_vehicle_billing", 64}};
    int mask = 0;
    // "ford_edifact_import_labour_fcj" gives 4 + 8 = 12, two bits for one mode;
    // "ford_edifact_import_vista" gives 32, and a text not listed gives 0.
    for (const auto &[name, value] : masks)
        if (mode == QLatin1String(name))
            mask += value;
    return mask;
}

int RefuseUnknownRunMode(const QString &mode)
{
    // A known mode returns 0 and logs nothing, so this can be called as a check before any form is
    // opened.
    if (FindRunMode(mode))
        return 0;
    // The text is never translated; in an unattended run it goes to the log, where a
    // modal box would wait for nobody.
    Logger->ErrorFmt(
        QStringLiteral("%s"),
        {FormatB(GetLangText(-1, QStringLiteral("Unknow run mode defined in --mode param: \"%s\"!")),
                 {mode})});
    return RunModeUnknown;
}

bool IsUnattendedRunMode(const QString &mode)
{
    const RunModeEntry *entry = FindRunMode(mode);
    // "kiosk" gives false and "react" gives true. An unknown mode also counts as unattended, since
    // it only leads to a log entry and an exit code. An empty text has no entry either and so
    // gives true.
    return !entry || entry->Exit != RunModeExit::Never;
}

// The checks run from cheap to costly, and the form opens only after all have passed. Each kind of
// refusal has its own exit code, so whoever started the program can tell them apart.
int DispatchRunMode(const QString &mode, QWidget *owner,
                    const std::function<bool(const QString &)> &sysParamFlag)
{
    if (mode.isEmpty())
        return RunModeStays;
    const RunModeEntry *entry = FindRunMode(mode);
    if (!entry)
        return RefuseUnknownRunMode(mode);
    const QString opener = QString::fromLatin1(entry->Opener);
    // Tested before the run, so a missing opener gives RunModeNotAvailable and not the general
    // RunModeFailed.
    if (!TModuleOpeners::IsRegistered(opener)) {
        Logger->ErrorFmt(QStringLiteral("Run mode \"%s\": %s (%s)"),
                         {mode, QStringLiteral("This function is not available in this version."),
                          QString::fromLatin1(entry->Area)});
        return RunModeNotAvailable;
    }
    // This mode also needs a system parameter. An empty sysParamFlag counts as not set; it is
    // tested first because calling an empty std::function raises.
    if (mode == QLatin1String("prodtime") &&
        !(sysParamFlag && sysParamFlag(QStringLiteral("workform_print_barcode")))) {
        Logger->ErrorFmt(QStringLiteral("Run mode \"%s\": the system parameter \"%s\" is not set"),
                         {mode, QStringLiteral("workform_print_barcode")});
        return RunModeFailed;
    }
    Logger->InfoFmt(QStringLiteral("Run mode \"%s\" starts %s"), {mode, opener});
    TMenuCommand command;
    command.calls.append(TMenuCall{opener, entry->Args, QString::fromLatin1(entry->Area), opener});
    const bool ok = TModuleOpeners::Run(owner, command);
    // For Never the result is ignored and the program stays open even if the opener failed.
    switch (entry->Exit) {
    case RunModeExit::Never:
        return RunModeStays;
    case RunModeExit::Always:
        return ok ? RunModeSucceeded : RunModeFailed;
    case RunModeExit::OnSuccess:
        break;
    }
    // OnSuccess returns the same two codes as Always, but a failure is logged as well.
    if (ok)
        return RunModeSucceeded;
    Logger->ErrorFmt(QStringLiteral("Run mode \"%s\" failed"), {mode});
    return RunModeFailed;
}

} // namespace qiro
