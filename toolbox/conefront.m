function conefront()
% CONEFRONT  Cone selection, first fronts and front ranks for multi-objective optimisers.
%
%   Compiled functions for the selection step of an optimiser that works
%   with reference directions (NSGA-III, MOEA/D and their kin). Candidates
%   are the columns of an objective matrix, one objective per row, every
%   objective minimised. Results are identical bit for bit on every
%   platform.
%
%   Functions
%     conepick       - For each reference direction, the candidate it selects inside a cone.
%     frontmark      - Marks the candidates that no other candidate dominates: the first front.
%     frontrank      - The number of the non-dominated front of every candidate.
%     selectsurvivors - The survivors of a reference-direction optimiser's selection step, in one call.
%     conefront_demo - The selection step of a reference-direction optimiser, done by conepick and frontmark.
%
%   conepick and frontmark return an N x 1 int32 column, N the number of
%   candidates, in which -1 means "none": a direction with no candidate in
%   its cone, a dominated candidate. frontrank returns the front number of
%   every candidate, intmax('int32') for those an early stop leaves unranked.
%
%   Recipes (the details are in "help conepick", "help frontmark" and "help frontrank")
%     candidates as rows, as most other tools keep them:  pass objectives'
%     the first front:          objectives(:, frontmark(objectives) > 0)
%     the candidates picked:    unique(picks(picks > 0))
%     every front:              ranks = frontrank(objectives)
%     the whole selection step of NSGA-III and its kin (fronts first, the last
%       front direction by direction): survivors = selectsurvivors(objectives, directions, mu)
%     the fronts that fill mu places: [ranks, fronts] = frontrank(objectives, mu) (help frontrank)
%     failed evaluations:       mark them Inf, not NaN (a NaN column is never dominated)
%     H directions, N candidates: pad to one direction per candidate (help conepick),
%                               or let selectsurvivors do it
%     maxAngle:                 twice the largest angle between neighbouring directions (help conepick)
%     non-dominated picks only: set the dominated columns to NaN first (help conepick)
%
%   Examples: "demo conepick", "demo frontmark", "demo frontrank", "demo selectsurvivors",
%   conefront_demo.
%
%   See also CONEPICK, FRONTMARK, FRONTRANK, SELECTSURVIVORS, CONEFRONT_DEMO.

% A call shows this help: the file exists so that "help conefront" works in
% whichever folder the functions are installed.
help('conefront');
end
