-- Margins by the manufacturer's statistical code (the MLI code): the margin value, a margin
-- group and a retail price multiplier per code; the factory code type of the session's
-- brand; demo margins of three MLI codes.
CREATE TABLE statcode_margin (
    statcode_margin_id      INTEGER PRIMARY KEY,
    statcode_id             INTEGER NOT NULL UNIQUE,
    margin_value            VARCHAR2(20),
    margin_id               INTEGER,
    retail_price_multiplier VARCHAR2(20)
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 10810, 100, 'factory_statcode', 'N', NULL, 9002, NULL, 'A gyári statisztikai kód típusa'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'factory_statcode');
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name, pdp, deleted) VALUES
    (10810, 9002, 'MLI-A', 'Gyorsan forgó (A)', NULL, NULL),
    (10811, 9002, 'MLI-B', 'Közepes forgású (B)', NULL, NULL),
    (10812, 9002, 'MLI-C', 'Lassan forgó (C)', NULL, NULL);
INSERT INTO statcode_margin (statcode_margin_id, statcode_id, margin_value, margin_id, retail_price_multiplier) VALUES
    (10810, 10810, '18', 1, '1,18'),
    (10811, 10811, '25', 2, '1,25'),
    (10812, 10812, '32', 3, '1,32');
