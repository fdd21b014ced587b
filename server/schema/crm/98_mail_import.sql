-- Incoming mail for the document register: the installation offers the "imap"
-- interface; its mail server and default account are system parameters (the account's
-- password is the server's environment, never a row). Mails of a known sender are
-- proposed as incoming letters ("BEJ") of the partner whose e-mail address sent them.

INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('imap', '');
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, str_value, description)
    VALUES (98401, 'imap_url', 'S', NULL, NULL, 'Postafiók kiszolgáló (imap://gép:port vagy imaps://gép:port)'),
           (98402, 'imap_user', 'S', NULL, 'iktatas@qiroauto.hu', 'Postafiók alapértelmezett felhasználója');
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, num_value, description)
    VALUES (98403, 'docketing_email_type', 'N', NULL, 1, 'E-mailből iktatott irat típusa');
INSERT INTO cus_email (cus_email_id, cus_id, email, default_flag, inv_email, email_role, deleted)
    VALUES (9801, 2, 'iroda@dunakanyarflotta.hu', 'y', NULL, NULL, NULL);
-- A new filing of an invoice goes into the folder of invoices.
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, num_value, description)
    VALUES (98404, 'docketing_folder_invoice', 'N', NULL, 1, 'Számlák iktatási dossziéja');
