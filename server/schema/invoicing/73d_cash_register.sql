-- Fiscal cash registers: the driver's settings (device type, the files of the device
-- program, the device library and its port, the VAT levels A-C), the incoming voucher
-- prefix of a desk (a site's register desk is found through it), and the eKasa state
-- the reference server answers the readiness check with.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (7321, 100, 'cash_machine_type', 'N', NULL, 1, NULL, 'Pénztárgép típusa'),
    (7322, 100, 'cashmachine_output_filename', 'S', NULL, NULL, NULL, 'Pénztárgép parancs fájl'),
    (7323, 100, 'cashmachine_input_filename', 'S', NULL, NULL, NULL, 'Pénztárgép válasz fájl'),
    (7324, 100, 'cashmachine_fullinfo_filename', 'S', NULL, NULL, NULL, 'Pénztárgép információs fájl'),
    (7325, 100, 'cashmachine_port_number', 'N', NULL, 0, NULL, 'Pénztárgép port száma'),
    (7326, 100, 'cashmachine_dll_path', 'S', NULL, NULL, NULL, 'Pénztárgép könyvtár elérési útja'),
    (7327, 100, 'cash_machine_VAT_A', 'N', NULL, 27, NULL, 'Pénztárgép A ÁFA szint'),
    (7328, 100, 'cash_machine_VAT_B', 'N', NULL, 18, NULL, 'Pénztárgép B ÁFA szint'),
    (7329, 100, 'cash_machine_VAT_C', 'N', NULL, 5, NULL, 'Pénztárgép C ÁFA szint');

ALTER TABLE ptar_rogz ADD COLUMN prefix_in INTEGER;
UPDATE ptar_rogz SET prefix_in = 1 WHERE ptar_id = 2;

CREATE TABLE ekasa_state (
    cert_check_status_code         INTEGER,
    cert_check_isExpired           VARCHAR2(5),
    cert_check_days                INTEGER,
    storage_check_status_code      INTEGER,
    storage_check_used             INTEGER,
    storage_check_total            INTEGER,
    printer_check_status_code      INTEGER,
    printer_check_status           VARCHAR2(20),
    connectivity_check_status_code INTEGER,
    connectivity_check_status      VARCHAR2(20),
    unprocessed_check_status_code  INTEGER,
    unprocessed_check_count        INTEGER
);
INSERT INTO ekasa_state VALUES (200, 'false', 200, 200, 10, 100, 200, 'Ready', 200, 'Up', 200, 0);
