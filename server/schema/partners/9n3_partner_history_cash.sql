-- A cash document's number in its cash desk's numbering and who made it where; its
-- guid is its id as text (as an invoice paid in cash links it).
ALTER TABLE cash_document ADD COLUMN document_number VARCHAR2(30);
ALTER TABLE cash_document ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE cash_document ADD COLUMN record_create_site_code VARCHAR2(10);
UPDATE cash_document SET document_number = 'PB-2024/000' || (40 + cash_doc_id), record_create_user_id = 2,
       record_create_site_code = '001'
 WHERE cash_doc_id IN (1, 2, 3);
