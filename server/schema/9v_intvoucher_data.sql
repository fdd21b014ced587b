-- The customer-account bookkeeping of the demo installation is switched on, so that its
-- menu (with the opening invoices the administrator may record) is offered.
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('current_accounting', '');
