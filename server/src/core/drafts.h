#pragma once
// A voucher's draft (move_temp_head and its lines in move_temp_item) and a cash document's
// (penztar_fej_rogz_temp and its lines) are their maker's working rows: only that user
// changes, drops or writes one, whichever way the change comes (client SQL, a procedure of
// the server, a document writer), and the user another's quick login on the workstation
// handed them to; a line goes onto an existing head of its writer. The server's own work,
// which acts for no user, is not bound.

#include <QtGlobal>

struct sqlite3;

namespace qiro::server {

class Database;

// Refuses (SecurityError -20403) unless the draft is the current user's (or has no owner,
// or the server acts for no user). A draft that does not exist passes: its writer says so.
void requireOwnDraft(Database &db, qint64 tempHeadId);
// The same for a cash document's draft.
void requireOwnCashDraft(Database &db, qint64 draftId);

// The SQL functions the drafts' triggers call: draft_owner_check(owner[, given]) and
// draft_line_check(heads, owner), 1 or the refusal, and draft_maker(), the owner of a head
// made without one.
void registerDraftFunctions(sqlite3 *handle, Database *db);
// Prepares the database at each start: the triggers that keep every change of a draft and
// its lines to the draft's owner.
void sealDrafts(Database &db);
// Triggers of this prefix keep drafts to their owners.
inline constexpr const char DraftTriggerPrefix[] = "qiro_draft_";

} // namespace qiro::server
