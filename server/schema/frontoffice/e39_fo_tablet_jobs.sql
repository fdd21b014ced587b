-- The repair proposals of a repair order's checklist copy: one per item job the adviser
-- offered, with its price and the customer's decision (y agreed, n rejected with a
-- reason, d deferred to a follow-up date, t after a tender).
CREATE TABLE wkf_checklist_job (
    wkf_checklist_job_id  INTEGER PRIMARY KEY,
    wkf_checklist_id      INTEGER NOT NULL,
    wkf_checklist_item_id INTEGER NOT NULL,
    item_no               INTEGER DEFAULT 0,
    job_name              VARCHAR2(200),
    text                  VARCHAR2(4000),
    fcj_code              VARCHAR2(50),
    netto                 NUMBER(14,2) DEFAULT 0,
    brutto                NUMBER(14,2) DEFAULT 0,
    realize               VARCHAR2(1),
    denial_reason_id      INTEGER,
    contact_date          DATE
);
CREATE INDEX wkf_checklist_job_head ON wkf_checklist_job (wkf_checklist_id);

-- Demo: on the copy of repair order 9501 the oil top-up is agreed, the front brake pads
-- are proposed and not yet decided.
INSERT INTO wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, wkf_checklist_item_id, item_no, job_name, text,
                               fcj_code, netto, brutto, realize)
VALUES (15391, 15361, 15372, 1, 'Motorolaj utántöltés', 'Olajszint a minimum alatt.', NULL, 4000, 5080, 'y'),
       (15392, 15361, 15373, 2, 'Első fékbetét csere', 'A betét 3 mm alatt, csere javasolt.', 'S02', 32000, 40640,
        NULL);
