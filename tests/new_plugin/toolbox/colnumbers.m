function numbers = colnumbers(varargin)
% COLNUMBERS  The column numbers of an objective matrix.
%
%   numbers = colnumbers(objectives)
%
%   numbers is an N x 1 int32 column holding 1 to N, N the number of columns.

% A call runs the compiled plug-in in the same folder.
error('colnumbers:notBuilt', 'No compiled colnumbers.%s comes before %s on the path.', mexext(), ...
      mfilename('fullpath'));
end

%!test
%! assert (colnumbers ([1 2 3; 4 5 6]), int32 ([1; 2; 3]));
