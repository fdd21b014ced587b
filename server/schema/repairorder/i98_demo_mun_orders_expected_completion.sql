-- The demo's open MUN repair orders name no expected completion, which the order's window asks
-- for before it moves an order that has arrived on towards its invoicing: each open order
-- expects its car ready on the day it was promised, or else at four in the afternoon of the
-- day after it was opened.
UPDATE workform
   SET cldate = coalesce(proposed_date, date(cre_date, '+1 day') || ' 16:00:00')
 WHERE wkf_prefix = 'MUN' AND cldate IS NULL AND wkstat_id <= 4;
