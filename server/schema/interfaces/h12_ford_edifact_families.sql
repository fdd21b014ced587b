-- The workstation's import of the manufacturer's transactional EDIFACT files: REACT SR
-- versions beside the other file types, the version check switched on (the default
-- supplier and article group it needs stay for the dealer to set), and the calls of the
-- import procedures with their values (what the workstation sent for each billing,
-- vehicle invoice and VISTA record).

INSERT OR IGNORE INTO edi_file_type (edi_file_type_id, edi_file_type_code, edi_file_type_desc)
VALUES (8, 'REACTSR', 'REACT SR értékesítési jelentés');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description, all_brand, all_site)
SELECT 26101, 100, 'edif_imp_date_check', 'F', 'Y', 'EDIFACT import verzióellenőrzés', 'y', 'y'
WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'edif_imp_date_check');

CREATE TABLE ford_edifact_import_call (
    call_id        INTEGER PRIMARY KEY,
    procedure_name VARCHAR2(40) NOT NULL,
    params         CLOB,
    usr_id         INTEGER,
    called         DATE
);
CREATE INDEX ford_edifact_import_call_proc ON ford_edifact_import_call (procedure_name);

-- The REACT SR sales reports are read by the administrator's "Gyártói adatok betöltése" group.
INSERT INTO zsm_function (function_code, description)
SELECT 'reactsr_data_import', 'REACT SR értékesítési jelentések importja'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'reactsr_data_import');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040001', 'reactsr_data_import');
