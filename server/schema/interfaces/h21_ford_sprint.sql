-- Ford Sprint parts replenishment on the reference server (the demo site's Sprint dealer
-- code is its FORD dealer code: no interface-specific one): the last order sequence
-- loaded per site, the sites whose jobs the stand-in refuses to start (for trying the
-- client's retries), and the stock and movement figures the server's Sprint lists show.

CREATE TABLE sprint_order_sequence (
    site_id       INTEGER PRIMARY KEY,
    last_sequence INTEGER NOT NULL
);
INSERT INTO sprint_order_sequence VALUES (1, 17);

CREATE TABLE sprint_job_refusal (
    site_id INTEGER PRIMARY KEY
);

CREATE TABLE sprint_inventory (
    site_id             INTEGER NOT NULL,
    art_number          VARCHAR2(40) NOT NULL,
    description         VARCHAR2(100),
    full_store          NUMBER(14,3),
    reserved            NUMBER(14,3),
    free_store          NUMBER(14,3),
    supplier_order_open NUMBER(14,3),
    unit_name           VARCHAR2(20),
    location            VARCHAR2(20),
    source_depot_dms    VARCHAR2(20)
);
INSERT INTO sprint_inventory VALUES
    (1, '1723461', 'Olajszűrő', 14, 2, 12, 10, 'db', 'A-01-03', 'Budapest'),
    (1, '1854379', 'Lengéscsillapító első', 4, 2, 2, 0, 'db', 'C-02-11', 'Budapest'),
    (1, '2015245', 'Motorolaj 5W-30 1 l', 60.5, 5, 55.5, 24, 'l', 'B-04-01', 'Budapest');

CREATE TABLE sprint_order_information (
    art_number           VARCHAR2(40) NOT NULL,
    description          VARCHAR2(100),
    cre_date             DATE,
    category             VARCHAR2(20),
    quantity             NUMBER(14,3),
    source_depot_dms     VARCHAR2(20),
    receiving_depot_dms  VARCHAR2(20),
    receiving_depot_ford VARCHAR2(10)
);
INSERT INTO sprint_order_information VALUES
    ('1723461', 'Olajszűrő', date('now', '-3 days'), 'SALE', 2, 'Budapest', NULL, NULL),
    ('1854379', 'Lengéscsillapító első', date('now', '-2 days'), 'WORKSHOP', 2, 'Budapest', NULL, NULL),
    ('2015245', 'Motorolaj 5W-30 1 l', date('now', '-1 days'), 'TRANSFER', 10, 'Budapest', 'Vác', '40124');

-- The administrator, who runs the exchange, holds the Sprint right. The demo server does
-- not announce the Sprint interface and leaves Sprint ordering off, so the Sprint menu
-- rows stay hidden there until an installation switches them on.
INSERT INTO zsm_function (function_code, description)
SELECT 'sprint_user', 'Ford Sprint alkatrész-utánpótlás'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'sprint_user');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040502', 'demo_ford_sprint',
                                     'Ford Sprint adatcsere');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040502', 'sprint_user');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040502');
