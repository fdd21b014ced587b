-- What the warranty request window shows beyond the request itself: what OWS accepted
-- of each item, the requests as they were sent (heads and items), and the status events
-- OWS reported for their jobs.
ALTER TABLE guar_temp_item ADD COLUMN reconciliation_quantity NUMBER(14,3);
ALTER TABLE guar_temp_item ADD COLUMN accept_value NUMBER(16,4);

CREATE TABLE guar_sent_head (
    voucher_id             INTEGER PRIMARY KEY,
    guar_temp_id           INTEGER,
    guar_request           VARCHAR2(30) NOT NULL,
    voucher_date           DATE,
    send_date              DATE,
    send_user              INTEGER,
    storno_date            DATE,
    storno_user            INTEGER,
    generated_xml_filename VARCHAR2(400)
);
CREATE TABLE guar_sent_item (
    sent_item_id            INTEGER PRIMARY KEY,
    voucher_id              INTEGER NOT NULL,
    item_no                 INTEGER,
    art_number              VARCHAR2(30),
    descr                   VARCHAR2(80),
    qmultiplayer            NUMBER(8,4), -- the claimed share in per cent
    quantity                NUMBER(14,3),
    art_unit                VARCHAR2(20),
    list_price              NUMBER(16,4),
    claim_value             NUMBER(16,4),
    external_invumber       VARCHAR2(30),
    condition_code          VARCHAR2(10),
    mainitem                VARCHAR2(1),
    memo                    VARCHAR2(4000),
    modify_date             DATE,
    modify_user             INTEGER,
    ows_status              VARCHAR2(40),
    reconciliation_quantity NUMBER(14,3),
    accept_value_part       NUMBER(16,4),
    accept_value_labour     NUMBER(16,4),
    accept_value_other      NUMBER(16,4)
);
CREATE TABLE guar_ows_status_event (
    event_id              INTEGER PRIMARY KEY,
    guar_request          VARCHAR2(30) NOT NULL,
    send_date             DATE,
    job_item_no           INTEGER,
    description           VARCHAR2(400),
    ows_status_id         INTEGER,
    exception_str         VARCHAR2(4000),
    response_xml_filename VARCHAR2(400)
);

-- The warranty rates a new request starts with.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97321, 100, 'ows_part_margin', 'N', NULL, 10, NULL, 'OWS garanciális alkatrész árrés (%)'),
    (97322, 100, 'ows_labour_hourprice', 'N', NULL, 18500, NULL, 'OWS garanciális óradíj');
-- The dealership sends its Ford warranty claims through OWS: the interface menu's OWS
-- items (pseudo part codes, base data import, status import) are offered.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97323, 100, 'ows_enabled', 'F', 'y', NULL, NULL, 'Ford OWS garanciális rendszer használata');

-- The water pump request was sent once on 10 December: OWS accepted the part and cut
-- the labour to 1.5 hours, and the job is now accepted.
UPDATE guar_temp_job SET ows_status_id = 2 WHERE guar_temp_job_id = 9601;
UPDATE guar_temp_item SET reconciliation_quantity = 1, accept_value = 46200 WHERE item_id = 9601;
-- Labour is counted in the demo's labour unit (def_lab_unit), not in litres.
UPDATE guar_temp_item SET reconciliation_quantity = 1.5, accept_value = 27750, art_unit_id = 1, expensehours = 'y' WHERE item_id = 9602;
INSERT INTO guar_sent_head VALUES (9701, 9601, 'GAR-2026-0017', '2026-12-10 09:00:00', '2026-12-10 09:05:00', 2, NULL,
                                   NULL, 'ows/sent/GAR-2026-0017_1.xml');
INSERT INTO guar_sent_item VALUES (9701, 9701, 1, '1847562', 'Vízpumpa', 100, 1, 'db', 42000, 46200, NULL, '41', 'y',
                                   NULL, '2026-12-09 11:00:00', 2, 'Elfogadva', 1, 46200, 0, 0);
INSERT INTO guar_sent_item VALUES (9702, 9701, 2, '1250001', 'Vízpumpa csere', 100, 1.8, 'óra', 18500, 33300, NULL, NULL,
                                   NULL, NULL, '2026-12-09 11:00:00', 2, 'Részben elfogadva', 1.5, 0, 27750, 0);
INSERT INTO guar_ows_status_event VALUES (9701, 'GAR-2026-0017', '2026-12-10 09:05:00', 1, 'Igény beérkezett', 1, NULL,
                                          NULL);
INSERT INTO guar_ows_status_event VALUES (9702, 'GAR-2026-0017', '2026-12-12 14:30:00', 1, 'Igény elbírálva', 2, NULL,
                                          'ows/status/GAR-2026-0017_status.xml');

-- A request made from the repair order MSZ-2026/000502: a rattling door lock under
-- goodwill, not yet sent.
INSERT INTO guar_temp VALUES (9602, 1, 'H1234', 'GAR-2026-0021', '2026-11-20 15:00:00', NULL, 'BRL-104',
                              'WF0DXXGCBD7654321', 'MSZ-2026/000502', 9502, '2026-11-20 09:40:00',
                              'Ajtózár zörög hideg időben', 'FT01', 60110, 60112, NULL, NULL, 1, 10, 18500, 0);
INSERT INTO guar_temp_job VALUES (9602, 9602, 1, 'KUL', '21A000', 'Bal első ajtózár zörög', 1);
INSERT INTO guar_temp_item VALUES (9604, 9602, 9602, 1, 1, '2035117', 'Ajtózár bal első', 1, 1, 25400, 27940, 1, NULL,
                                   NULL, NULL, NULL, 'y', '42', NULL, NULL, '2026-11-20 15:10:00', 2, NULL, NULL);
INSERT INTO guar_temp_item VALUES (9605, 9602, 9602, 2, 8, NULL, 'Az ügyfél hideg reggeleken hallja', 0, NULL, 0, 0, 1,
                                   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2026-11-20 15:10:00', 2, NULL, NULL);
