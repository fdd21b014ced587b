-- The Ford xFI document queue as its windows read it: each entry's type, state, document,
-- request and response files, the server's last error and warning, its block and test
-- case id, and the keys of the document behind it. xfi_queue_id names the entry (the
-- queue's own key since the repair order began queueing).
ALTER TABLE ford_xfi_queue ADD COLUMN xfi_queue_id INTEGER;
ALTER TABLE ford_xfi_queue ADD COLUMN queue_type VARCHAR2(10);
ALTER TABLE ford_xfi_queue ADD COLUMN queue_status VARCHAR2(10);
ALTER TABLE ford_xfi_queue ADD COLUMN record_create_date DATE;
ALTER TABLE ford_xfi_queue ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE ford_xfi_queue ADD COLUMN document_number VARCHAR2(40);
ALTER TABLE ford_xfi_queue ADD COLUMN xfi_reason VARCHAR2(100);
ALTER TABLE ford_xfi_queue ADD COLUMN sent_date DATE;
ALTER TABLE ford_xfi_queue ADD COLUMN test_case_id VARCHAR2(40);
ALTER TABLE ford_xfi_queue ADD COLUMN blocked_flag VARCHAR2(1);
ALTER TABLE ford_xfi_queue ADD COLUMN xml_file_name VARCHAR2(400);
ALTER TABLE ford_xfi_queue ADD COLUMN response_file_name VARCHAR2(400);
ALTER TABLE ford_xfi_queue ADD COLUMN last_error_message VARCHAR2(4000);
ALTER TABLE ford_xfi_queue ADD COLUMN last_result_message VARCHAR2(4000);
ALTER TABLE ford_xfi_queue ADD COLUMN last_modified DATE;
ALTER TABLE ford_xfi_queue ADD COLUMN invoice_id INTEGER;
ALTER TABLE ford_xfi_queue ADD COLUMN customer_id INTEGER;
ALTER TABLE ford_xfi_queue ADD COLUMN uvs_guid VARCHAR2(40);
ALTER TABLE ford_xfi_queue ADD COLUMN site_id INTEGER;
-- How the stand-in's manufacturer answers the entry's next sending (a failure message
-- with its tags); empty: the entry is sent.
ALTER TABLE ford_xfi_queue ADD COLUMN stand_in_fault VARCHAR2(4000);

CREATE TABLE ford_xfi_queue_status (
    queue_status_code VARCHAR2(10) PRIMARY KEY,
    queue_status_name VARCHAR2(60) NOT NULL
);
INSERT INTO ford_xfi_queue_status VALUES ('QUEUED', 'Sorban álló'), ('ERROR', 'Hibás'), ('SENT', 'Elküldve');
CREATE TABLE ford_xfi_queue_type (
    queue_type_code VARCHAR2(10) PRIMARY KEY,
    queue_type_name VARCHAR2(60) NOT NULL
);
INSERT INTO ford_xfi_queue_type VALUES ('DSR', 'Munkalap (DSR)'), ('CU', 'Ügyféladat (CU)');

INSERT INTO zsm_function (function_code, description)
SELECT 'ford_xfi_queue_manager', 'Ford XFI export napló kezelése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'ford_xfi_queue_manager');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040620', 'demo_ford_xfi',
                                     'Ford XFI export napló');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040620', 'ford_xfi_queue_manager');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040620');

-- Three demo entries of repair order 1: sent, failed, and waiting while blocked.
INSERT INTO ford_xfi_queue (queue_id, xfi_queue_id, wkf_id, kind, dsr_flag, user_id, queued_at, queue_type,
                            queue_status, record_create_date, record_create_user_id, document_number, xfi_reason,
                            sent_date, test_case_id, blocked_flag, xml_file_name, response_file_name,
                            last_error_message, last_result_message, last_modified, site_id) VALUES
    (40620, 40620, 1, 'DSR', 'y', 1, datetime('now', 'localtime', '-3 hours'), 'DSR', 'SENT',
     datetime('now', 'localtime', '-3 hours'), 1, 'MLF-2026-00001', 'Lezárt munkalap', datetime('now', 'localtime', '-2 hours'),
     'TC-01', NULL, 'xfi/request/40620.xml', 'xfi/response/40620.xml', NULL, NULL,
     datetime('now', 'localtime', '-2 hours'), 1),
    (40621, 40621, 1, 'DSR', 'y', 1, datetime('now', 'localtime', '-1 hours'), 'DSR', 'ERROR',
     datetime('now', 'localtime', '-1 hours'), 1, 'MLF-2026-00002', 'Nyitott munkalap', NULL, NULL, NULL,
     'xfi/request/40621.xml', NULL,
     'FordXfiHardErrorDSR: {u''full'': u''Hiányzó km-óra állás\nJavítsa a munkalapot''}', 'Km-óra állás hiányzik',
     datetime('now', 'localtime', '-1 hours'), 1),
    (40622, 40622, 1, 'CU', NULL, 1, datetime('now', 'localtime', '-30 minutes'), 'CU', 'QUEUED',
     datetime('now', 'localtime', '-30 minutes'), 1, 'MLF-2026-00003', NULL, NULL, NULL, 'B', NULL, NULL, NULL, NULL,
     datetime('now', 'localtime', '-30 minutes'), 1);
