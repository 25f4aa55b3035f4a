function front = frontmark_vectorised(objectives)
  % The first front as an Octave user would write it without the plug-in:
  % one vectorised dominance test of every column against column i.
  N = columns(objectives);
  front = int32(1:N)';
  for i = 1:N
    x = objectives(:, i);
    if any(all(objectives <= x, 1) & any(objectives < x, 1))
      front(i) = -1;
    end
  end
end
