-- The service advisor (the "Szervizfelvevő" role, nagyb) offsets a customer's or an
-- insurer's deposit invoices on the repair order's drafts; the deposit chooser lists
-- them through the invoice search, which needs the right to look at invoices.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000522', 'inv_info');
