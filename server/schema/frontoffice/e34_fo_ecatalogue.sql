-- The manufacturer's e-catalogue as the stand-in answers it: by VIN, the error code
-- and message it would give, or (code 0) the service-menu codes that apply. A VIN not
-- listed is one the catalogue does not know (code 100). Nothing leaves the machine.
CREATE TABLE fo_ecat_answer (
    vin           VARCHAR2(17) PRIMARY KEY,
    error_code    INTEGER DEFAULT 0 NOT NULL,
    error_message VARCHAR2(400),
    fcj_list      VARCHAR2(2000)
);
INSERT INTO fo_ecat_answer (vin, error_code, error_message, fcj_list) VALUES
    ('WF0XXXGCDX8E12345', 0, NULL, 'S0101;S0102'),
    ('WF0XXXGCDX8E22225', 225, 'Shopping list already holds the FCJ code', NULL),
    ('WF0XXXGCDX8E33330', 230, 'FCJCode is not unique', NULL);
