-- The administrator's jobs of the demo: an export that is still running, a finished
-- invoice export whose result file the store keeps (written from result_text when the
-- store lacks it) and a delivery-note import that failed, with its log.
INSERT INTO server_job (job_id, user_id, states, state_pos, created, job_name, file_format, format_type_id, in_out,
                        start_date, end_date, state, status, terminal, file_name, logfile_encoding, options, steps,
                        step_pos, result_file, result_text) VALUES
    ('901', 1, '["running"]', 0, '2025-11-05 10:20:00', 'UNI_EXPIMP', 'partlist_export', 'TXT', 'OUT',
     '2025-11-05 10:20:00', NULL, 'running', 'running', '1', NULL, 'UTF-8', '{"site_id":1}',
     '[["filestart",{"max":3,"filelen":2048,"filename":"arlista_2025_11.txt"}],["filepos",{"max":3,"count":"2","bytecount":1400}],["fileend",null]]',
     1, 'export/arlista_2025_11.txt', 'CIKKSZAM;MEGNEVEZES;AR' || char(10) || 'NK-03L115562;Olajszűrő;2450' || char(10)),
    ('902', 1, '["finished"]', 0, '2025-11-03 09:15:00', 'UNI_EXPIMP', 'UNIX_BILLINGDATA', 'TXT', 'OUT',
     '2025-11-03 09:15:00', '2025-11-03 09:16:10', 'finished', 'finished', '1', 'export/szamlak_2025_10.txt', 'UTF-8',
     '{"site_id":1,"date_from":"2025.10.01","date_to":"2025.10.31"}', '[]', 0, 'export/szamlak_2025_10.txt',
     'SZAMLA;DATUM;NETTO;BRUTTO' || char(10) || 'SZ-2025-000812;2025.10.14;120000;152400' || char(10) ||
     'SZ-2025-000857;2025.10.28;45500;57785' || char(10)),
    ('903', 1, '["failed"]', 0, '2025-11-04 14:02:00', 'UNI_EXPIMP', 'KIA1', 'TXT', 'IN',
     '2025-11-04 14:02:00', '2025-11-04 14:02:05', 'failed', 'failed', '1', NULL, 'UTF-8',
     '{"site_id":1,"file_name":"kia_szallitolevel_1104.txt"}', '[]', 0, NULL, NULL);
INSERT INTO server_job_log (job_id, line_no, text) VALUES
    ('901', 1, 'Árlista export indult: 001 Budapest'),
    ('902', 1, 'Számla export indult: 2025.10.01 - 2025.10.31'),
    ('902', 2, '2 számla kiírva'),
    ('903', 1, 'Beolvasás: kia_szallitolevel_1104.txt'),
    ('903', 2, 'A 12. sor cikkszáma ismeretlen: KIA-99999'),
    ('903', 3, 'Error -20900');
