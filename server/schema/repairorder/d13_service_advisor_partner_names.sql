-- The service advisor looks up the payer, owner and ordering customer of a repair order by
-- name and calls them: the partner search shows names and contacts only to those who may
-- read them.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'cus_gdpr_basic_doc_data_read'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'cus_gdpr_sales_contact_read');
