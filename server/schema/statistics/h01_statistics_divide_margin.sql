-- The rules that credit a share of a document's margin to another department: for an
-- invoice type or an internal voucher type, optionally narrowed to an item type and a
-- work type, the department that realises the margin, the share in percent and the
-- department that receives it. A null key means the rule holds for every value of it;
-- rules are never removed, a deleted one is flagged "y".
CREATE TABLE divide_margin (
    id              INTEGER PRIMARY KEY,
    inv_type_id     INTEGER,
    wptype_id       INTEGER,
    temptype_id     INTEGER,
    worktype_id     INTEGER,
    bmi_category_id INTEGER,
    agazat_1        INTEGER NOT NULL,
    margin_1        NUMBER NOT NULL,
    agazat_2        INTEGER NOT NULL,
    deleted         VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('DIVIDE_MARGIN_SEQ', 100000);
