-- The FSA recall requests under the names the FSA windows and the procedure way read:
-- fsa_head shows the recorded requests of ford_fsa_head with their campaign count, and
-- fsa_item keeps the campaigns each answer named. fsa_service_answer tells the stand-in
-- how the manufacturer's service answers a VIN other than with its recalls (a refusal
-- message, a time-out number of the procedure way, an error class of the interface way).
CREATE TABLE fsa_item (
    fsa_head_id     INTEGER NOT NULL,
    fsa_code        VARCHAR2(20) NOT NULL,
    fsa_description VARCHAR2(250),
    PRIMARY KEY (fsa_head_id, fsa_code)
);
CREATE VIEW fsa_head AS
SELECT h.head_id id, h.vin vin, h.user_id create_usr_id, h.create_date create_date,
       (SELECT count(*) FROM fsa_item i WHERE i.fsa_head_id = h.head_id) fsa_count
  FROM ford_fsa_head h;
CREATE TABLE fsa_service_answer (
    vin         VARCHAR2(17) PRIMARY KEY,
    message     VARCHAR2(400),
    with_head   VARCHAR2(1),
    error_code  INTEGER,
    error_class VARCHAR2(60)
);

-- The right of the FSA windows, for the demo's administrator.
INSERT INTO zsm_function (function_code, description)
SELECT 'srv_func_ford_fsa', 'Ford FSA visszahívási kampány lekérdezés'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'srv_func_ford_fsa');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040610', 'demo_ford_fsa',
                                     'Ford FSA lekérdezések');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040610', 'srv_func_ford_fsa');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040610');

-- Two recorded requests of the demo: one with two campaigns found, one without.
INSERT INTO ford_fsa_recall (vin, campaign_code, description) VALUES
    ('WF0XXXGCDX8K40610', '21S43', 'Hátsó felfüggesztés rögzítőcsavar ellenőrzése'),
    ('WF0XXXGCDX8K40610', '22B19', 'Fékcső rögzítésének ellenőrzése');
INSERT INTO ford_fsa_head (head_id, vin, brand_id, site_id, terminal_id, user_id, create_date, result) VALUES
    (40610, 'WF0XXXGCDX8K40610', 1, 1, NULL, 1, datetime('now', 'localtime', '-2 hours'), 'Y'),
    (40611, 'WF0XXXGCDX8K40611', 1, 1, NULL, 1, datetime('now', 'localtime', '-1 hours'), 'N');
INSERT INTO fsa_item (fsa_head_id, fsa_code, fsa_description) VALUES
    (40610, '21S43', 'Hátsó felfüggesztés rögzítőcsavar ellenőrzése'),
    (40610, '22B19', 'Fékcső rögzítésének ellenőrzése');
-- A VIN the service refuses to answer for.
INSERT INTO fsa_service_answer (vin, message) VALUES
    ('WF0XXXGCDX8K40699', 'A jármű nem szerepel a gyártói nyilvántartásban');
