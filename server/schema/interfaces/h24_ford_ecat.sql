-- The parts catalogue's interface on the server: the instruction sheet and the
-- configuration file it hands out (once ECATInterface is installed), the right of the
-- configuration window for the demo's administrator.
CREATE TABLE ecat_interface_doc (
    kind VARCHAR2(10) PRIMARY KEY,
    text VARCHAR2(4000)
);
INSERT INTO ecat_interface_doc (kind, text) VALUES
    ('config', 'eCAT beállítás a Qiro rendszerhez' || char(10) || char(10) ||
               '1. Mentse le a konfigurációs állományt.' || char(10) ||
               '2. Az eCAT programban a DMS beállításoknál töltse be az állományt.' || char(10) ||
               '3. Adja meg felhasználónként a DMS felhasználónevet és jelszót.' || char(10) ||
               '4. Ellenőrizze a kapcsolatot az eCAT programból.'),
    ('wsdl', '<?xml version="1.0" encoding="UTF-8"?>' || char(10) ||
             '<ecatConfiguration><dms name="Qiro" service="ECATInterface" port="8080"/></ecatConfiguration>');
INSERT INTO zsm_function (function_code, description)
SELECT 'srv_func_ecat_edit', 'Ford eCAT beállítások'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'srv_func_ecat_edit');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040670', 'demo_ford_ecat', 'Ford eCAT beállítások');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040670', 'srv_func_ecat_edit');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040670');
