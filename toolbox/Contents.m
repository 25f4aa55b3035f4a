% conefront: cone selection, first fronts and front ranks for multi-objective optimisers
%
% Candidates are the columns of an objective matrix, one objective per row,
% every objective minimised (candidates as rows: pass objectives').
%
% Functions
%   conepick       - For each reference direction, the candidate it selects inside a cone.
%   frontmark      - Marks the candidates that no other candidate dominates: the first front.
%   frontrank      - The number of the non-dominated front of every candidate.
%
% Selection step
%   selectsurvivors - The survivors of a reference-direction optimiser's selection step, in one call.
%
% Demo
%   conefront_demo - The selection step of a reference-direction optimiser, done by conepick and frontmark.
%
% Overview and recipes: help conefront. Examples: demo conepick, demo frontmark,
% demo frontrank, demo selectsurvivors.
