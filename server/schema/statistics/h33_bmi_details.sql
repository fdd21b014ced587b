-- The documents behind the figures of the parts and service statistics: one row per
-- document item (or job's productive time) under the list (family) and the block of the
-- list that counts it. An item counted by two blocks appears once per block with the
-- same item key; the lists take it once. Amounts are as the blocks value them: cost
-- rows and bank rows carry their signed net, productive hours their sign.
CREATE TABLE bmi_detail_item (
    id            INTEGER PRIMARY KEY,
    family        VARCHAR2(20) NOT NULL,
    block         INTEGER NOT NULL DEFAULT 0,
    doc_kind      VARCHAR2(1) NOT NULL,  -- I invoice, V internal voucher, B bank item
    doc_id        INTEGER NOT NULL DEFAULT 0,
    guid          VARCHAR2(40),
    item_key      INTEGER NOT NULL,
    filing_prefix VARCHAR2(40),
    perform_date  DATE NOT NULL,
    only_parts    VARCHAR2(1),
    wkf_id        INTEGER,
    wkfnumber     VARCHAR2(40),
    netto         NUMBER NOT NULL DEFAULT 0,
    elabe         NUMBER NOT NULL DEFAULT 0,
    netto1        NUMBER NOT NULL DEFAULT 0,
    invtime       NUMBER NOT NULL DEFAULT 0,
    prodtime      NUMBER NOT NULL DEFAULT 0,
    margin_1      NUMBER,
    margin        NUMBER NOT NULL DEFAULT 0,
    brand_id      INTEGER,
    site_id       INTEGER,
    costcover_id  INTEGER
);

-- The departments' cost centres the cost lists are narrowed to.
INSERT INTO costcover (costcover_id, costcover_code, name, deleted, site_id, agazat_id, zentho_code) VALUES
    (39601, 'SZSZER', 'Szerviz - szerelő műhely', NULL, 1, 2, 'SERV-SZER'),
    (39602, 'SZKAR', 'Szerviz - karosszéria műhely', NULL, 1, 3, 'SERV-KAR'),
    (39603, 'RAKTAR', 'Alkatrész raktár', NULL, 1, 1, 'RAKT');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'COSTCOVER', 1, c.costcover_id, NULL, c.name, NULL FROM costcover c
    WHERE c.costcover_id IN (39601, 39602, 39603) AND NOT EXISTS (SELECT 1 FROM params_name p
          WHERE p.table_id = 'COSTCOVER' AND p.lang_id = 1 AND p.record_id = c.costcover_id);

-- The demo: November and December 2026 at the Győr site, brand 1.
INSERT INTO bmi_detail_item (id, family, block, doc_kind, doc_id, guid, item_key, filing_prefix, perform_date,
    only_parts, wkf_id, wkfnumber, netto, elabe, netto1, invtime, prodtime, brand_id, site_id, costcover_id) VALUES
    (39611, 'parts_revenue', 1, 'I', 1, NULL, 396111, 'ASZ-2026/000214', '2026-11-06', '*', NULL, NULL,
     48500, 31200, 0, 0, 0, 1, 1, NULL),
    (39612, 'parts_revenue', 1, 'I', 1, NULL, 396112, 'ASZ-2026/000214', '2026-11-06', '*', NULL, NULL,
     12900, 8100, 0, 0, 0, 1, 1, NULL),
    (39613, 'parts_revenue', 2, 'I', 2, NULL, 396113, 'ASZ-2026/000231', '2026-11-19', '*', NULL, NULL,
     215000, 171000, 0, 0, 0, 1, 1, NULL),
    (39614, 'parts_revenue', 13, 'I', 71003, NULL, 396114, 'ASZ-2026/000240', '2026-12-02', 'G', NULL, NULL,
     164000, 118000, 0, 0, 0, 1, 1, NULL),
    (39615, 'parts_revenue', 8, 'V', 1, NULL, 396115, 'GAR-2026/000037', '2026-11-12', ' ', NULL, NULL,
     0, 26400, 0, 0, 0, 1, 1, NULL),
    (39616, 'parts_revenue', 15, 'V', 1, NULL, 396116, 'UGM-2026/000019', '2026-11-25', '*', NULL, NULL,
     58000, 41000, 0, 0, 0, 1, 1, NULL),
    (39621, 'parts_cost', 1, 'I', 21, NULL, 396121, 'BSZ-2026/001102', '2026-11-10', NULL, NULL, NULL,
     85000, 0, 0, 0, 0, 1, 1, 39603),
    (39622, 'parts_cost', 3, 'I', 22, NULL, 396122, 'BSZ-2026/001117', '2026-11-21', NULL, NULL, NULL,
     42000, 0, 0, 0, 0, 1, 1, 39603),
    (39623, 'parts_cost', 6, 'B', 0, 'B39623', 396123, 'BNK-2026/0211', '2026-11-30', NULL, NULL, NULL,
     -6400, 0, 0, 0, 0, NULL, 1, 39603),
    (39631, 'mech_revenue', 2, 'I', 71003, NULL, 396131, 'SZSZ-2026/000512', '2026-11-08', NULL, 12001, 'MLP-2026/000388',
     64000, 0, 64000, 4, 0, 1, 1, NULL),
    (39632, 'mech_revenue', 2, 'I', 71003, NULL, -396132, 'SZSZ-2026/000512', '2026-11-08', NULL, 12001, 'MLP-2026/000388',
     0, 0, 0, 0, 3.5, 1, 1, NULL),
    (39633, 'mech_revenue', 4, 'V', 1, NULL, 396133, 'GAR-2026/000041', '2026-11-15', NULL, 12001, 'MLP-2026/000395',
     0, 0, 0, 1.5, 1.5, 1, 1, NULL),
    (39634, 'mech_revenue', 6, 'I', 71003, NULL, 396134, 'SZSZ-2026/000530', '2026-11-27', NULL, 12001, 'MLP-2026/000402',
     38000, 29000, 0, 0, 0, 1, 1, NULL),
    (39641, 'mech_cost', 2, 'I', 23, NULL, 396141, 'BSZ-2026/001125', '2026-11-18', NULL, NULL, NULL,
     54000, 0, 0, 0, 0, 1, 1, 39601),
    (39651, 'body_revenue', 2, 'I', 71003, NULL, 396151, 'SZSZ-2026/000521', '2026-11-14', NULL, 12001, 'MLP-2026/000391',
     182000, 0, 182000, 13, 0, 1, 1, NULL),
    (39652, 'body_revenue', 2, 'I', 71003, NULL, -396152, 'SZSZ-2026/000521', '2026-11-14', NULL, 12001, 'MLP-2026/000391',
     0, 0, 0, 0, 12, 1, 1, NULL),
    (39661, 'body_cost', 8, 'B', 0, 'B39661', 396161, 'BNK-2026/0214', '2026-11-30', NULL, NULL, NULL,
     -3100, 0, 0, 0, 0, NULL, 1, 39602);
INSERT INTO bmi_detail_item (id, family, doc_kind, doc_id, item_key, filing_prefix, perform_date, margin_1, margin,
    brand_id, site_id) VALUES
    (39671, 'parts_margin', 'I', 1, 396171, 'ASZ-2026/000214', '2026-11-06', 30, 5790, 1, 1),
    (39672, 'parts_margin', 'V', 1, 396172, 'UGM-2026/000019', '2026-11-25', 40, 6800, 1, 1),
    (39673, 'mech_margin', 'I', 71003, 396173, 'SZSZ-2026/000512', '2026-11-08', 25, 3100, 1, 1),
    (39674, 'body_margin', 'I', 71003, 396174, 'SZSZ-2026/000521', '2026-11-14', 25, 4200, 1, 1);
