-- The SAP exchange of an installation that books to a customer organisation's SAP: one
-- status record per message the server sent or received, with the stored message texts.
CREATE TABLE lga_status (
    lga_id           INTEGER PRIMARY KEY,
    interface_type   VARCHAR2(40) NOT NULL,
    interface_name   VARCHAR2(60) NOT NULL, -- the registration number or the partner code
    document_name    VARCHAR2(100),
    interface_status VARCHAR2(20) NOT NULL,  -- 'OK', 'ERROR', 'CAN_BE_SENT'
    sap_number       VARCHAR2(30),
    create_date      DATE NOT NULL,
    doc_type         VARCHAR2(30),
    cus_id           INTEGER,
    request_text     VARCHAR2(4000),
    response_text    VARCHAR2(4000)
);
INSERT INTO qiro_sequences (name, value) VALUES ('LGA_STATUS_SEQ', 100000);
INSERT INTO lga_status (lga_id, interface_type, interface_name, document_name, interface_status, sap_number,
                        create_date, doc_type, cus_id, request_text, response_text)
SELECT l.id, l.kind, l.name, l.doc, l.status, l.sap, strftime('%Y-%m-%d 10:00:00', 'now', 'start of day', l.days),
       l.dtype, l.cus, l.req, l.resp
FROM (SELECT 34601 id, 'response_qiro_sap_ledger' kind, 'I-0512' name, 'SZ-2026/00512' doc, 'OK' status,
             '5100004711' sap, '-6 days' days, 'Kimenő számla' dtype, NULL cus,
             '<ledger doc="I-0512" amount="254000"/>' req, '<result sap="5100004711"/>' resp
      UNION ALL SELECT 34602, 'response_qiro_sap_ledger', 'I-0527', 'SZ-2026/00527', 'CAN_BE_SENT', NULL, '-2 days',
             'Kimenő számla', NULL, '<ledger doc="I-0527" amount="127000"/>', NULL
      UNION ALL SELECT 34603, 'response_qiro_sap_ledger', 'I-0530', 'SZ-2026/00530', 'ERROR', NULL, '-1 days',
             'Kimenő számla', NULL, '<ledger doc="I-0530" amount="88900"/>', '<error>Ismeretlen költséghely</error>'
      UNION ALL SELECT 34604, 'request_qiro_sap_customer', 'SAP-C-1002', 'Dunakanyar Flotta Kft.', 'OK', 'SAP-C-1002',
             '-5 days', 'Vevő', 2, '<customer code="2"/>', '<result code="SAP-C-1002"/>'
      UNION ALL SELECT 34605, 'request_sap_qiro_vendor', 'V-9021', 'Nagy Bt.', 'OK', 'V-9021', '-3 days', 'Szállító', 6,
             '<vendor code="V-9021" name="Nagy Bt."/>', NULL
      UNION ALL SELECT 34606, 'request_sap_qiro_customer', 'C-1117', 'Kovács János', 'OK', 'C-1117', '-4 days', 'Vevő',
             1, '<customer code="C-1117" name="Kovács János"/>', NULL) l;
