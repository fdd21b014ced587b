-- A work item's link to its job in the XENTRY diagnostic system, one row for each item the
-- synchronisation took over or sent, and the mark that the item changed here since: the
-- next transfer sends the marked items again.
CREATE TABLE work_item_xentry (
    witem_id INTEGER PRIMARY KEY,
    modified VARCHAR2(1)
);
